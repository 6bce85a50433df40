// The yardstick of bench_cli: the least a Qt Core command-line program does for a command
// like velx-cli's: starts, takes its arguments, writes a settings-sized file whole, ends.
//
//   bench_minimal_core OUT

#include <QByteArray>
#include <QCoreApplication>
#include <QSaveFile>
#include <QStringList>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2)
        return 2;
    QSaveFile file(arguments.at(1));
    const QByteArray bytes(2118, '\0');
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit() ? 0 : 3;
}

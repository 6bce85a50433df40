// velx: the configurator's main program.

#include "shell/main_window.h"
#include "shell/message_box.h"
#include "shell/theme.h"

#include <QApplication>
#include <QPixmap>
#include <QTextStream>

#include <cstdio>

namespace {

struct CommandLine {
    std::optional<velx::device::DriverChoice> driver;
    std::optional<int> language;
    QString screenshot;
    QString iniPath;
};

void printUsage(QTextStream& stream)
{
    stream << "Usage: velx [--simulator[=OPTIONS]] [--driver=auto|d2xx|libftdi] [--language N]\n"
              "            [--ini PATH] [--screenshot FILE.png]\n"
              "  --simulator[=OPTIONS]  a simulated central unit on the cable (options as in velx-cli:\n"
              "                         state=PATH, version=N, build=N, rts=any|high|low,\n"
              "                         timing=instant|wire, drop=N, silent-after=N, absent, log=PATH)\n"
              "  --driver=NAME          how the cable is reached (default: the INI file, else auto)\n"
              "  --language N           interface language for this run (0 Polish, 1 English, 2 German)\n"
              "  --ini PATH             the settings file to use instead of velx.ini\n"
              "  --screenshot FILE.png  start without the splash, save the main window as a picture, end\n";
    stream.flush();
}

// Takes "--name VALUE" or "--name=VALUE" out of the arguments.
bool takeValue(QStringList& args, const QString& name, QString* value, QString* error)
{
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == name) {
            if (i + 1 >= args.size()) {
                *error = QStringLiteral("%1 needs a value.").arg(name);
                return false;
            }
            *value = args[i + 1];
            args.remove(i, 2);
            return true;
        }
        if (args[i].startsWith(name + QLatin1Char('='))) {
            *value = args[i].mid(name.size() + 1);
            args.removeAt(i);
            return true;
        }
    }
    return true;
}

bool parseCommandLine(QStringList args, CommandLine* line, QString* error)
{
    line->driver = velx::device::takeDriverArguments(args, error);
    if (!error->isEmpty())
        return false;
    QString language;
    if (!takeValue(args, QStringLiteral("--language"), &language, error))
        return false;
    if (!language.isNull()) {
        bool ok = false;
        const int number = language.toInt(&ok);
        if (!ok || number < 0 || number > 5) {
            *error = QStringLiteral("--language needs a number from 0 to 5.");
            return false;
        }
        line->language = number;
    }
    if (!takeValue(args, QStringLiteral("--screenshot"), &line->screenshot, error))
        return false;
    if (!takeValue(args, QStringLiteral("--ini"), &line->iniPath, error))
        return false;
    if (!args.isEmpty()) {
        *error = QStringLiteral("Unknown argument \"%1\".").arg(args.first());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velx"));
    QApplication::setApplicationDisplayName(QString::fromLatin1(velx::kProgramTitle));
    QApplication::setApplicationVersion(QStringLiteral(VELX_PROGRAM_VERSION));

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        printUsage(out);
        return 0;
    }
    CommandLine line;
    QString error;
    if (!parseCommandLine(args, &line, &error)) {
        err << error << Qt::endl;
        printUsage(err);
        return 2;
    }

    velx::applyIcebergClassico(app);

    // A screenshot run never waits for a person: messages go to stderr.
    if (!line.screenshot.isEmpty()) {
        velx::setMessageBoxHandler([&err](const QString& text, const QString& caption, int) {
            err << caption << ": " << text << Qt::endl;
            return static_cast<int>(velx::IdNo);
        });
    }

    velx::StartupOptions options;
    options.driverChoice = line.driver;
    options.languageOverride = line.language;
    options.iniPath = line.iniPath;
    velx::TForm_Main window(options);
    if (window.startupFailed())
        return 1;
    window.show();

    if (!line.screenshot.isEmpty()) {
        window.resize(window.designedSize()); // the picture shows the window as designed
        window.startWithoutSplash();
        QApplication::processEvents();
        const QPixmap picture = window.grab();
        if (!picture.save(line.screenshot, "PNG")) {
            err << "Can not write " << line.screenshot << Qt::endl;
            return 3;
        }
        return 0;
    }

    window.showSplashAndStart();
    return app.exec();
}

// velx: the configurator's main program.

#include "link/command_line.h"
#include "shell/main_window.h"
#include "shell/message_box.h"
#include "shell/standard_dialog_language.h"
#include "shell/theme.h"

#include <QApplication>
#include <QPixmap>
#include <QTextStream>

#include <cstdio>

namespace {

void printUsage(QTextStream& stream, const velx::ProgramCommandLine& line)
{
    stream << "Usage: velx " << line.synopsis() << '\n' << line.optionsHelp();
    stream.flush();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    velx::nameApplication();

    QTextStream out(stdout);
    QTextStream err(stderr);
    velx::ProgramCommandLine line(velx::ProgramCommandLine::Positionals::None);
    line.addValueOption(QStringLiteral("screenshot"), QStringLiteral("FILE.png"),
                        QStringLiteral("start without the splash, save the main window as a picture, end"));
    switch (line.parse(app.arguments().mid(1))) {
    case velx::ProgramCommandLine::Outcome::Help:
        printUsage(out, line);
        return 0;
    case velx::ProgramCommandLine::Outcome::UsageError:
        err << line.error() << Qt::endl;
        printUsage(err, line);
        return 2;
    case velx::ProgramCommandLine::Outcome::Run:
        break;
    }
    const QString screenshot = line.value(QStringLiteral("screenshot"));

    velx::applyIcebergClassico(app);

    // A screenshot run never waits for a person: messages go to stderr.
    if (!screenshot.isEmpty()) {
        velx::setMessageBoxHandler([&err](const QString& text, const QString& caption, int) {
            err << caption << ": " << text << Qt::endl;
            return static_cast<int>(velx::IdNo);
        });
    }

    velx::StartupOptions options;
    options.driverChoice = line.driverChoice();
    options.languageOverride = line.language();
    options.iniPath = line.iniPath();
    velx::TForm_Main window(options);
    if (window.startupFailed())
        return 1;
    window.show();

    if (!screenshot.isEmpty()) {
        window.resize(window.designedSize()); // the picture shows the window as designed
        window.startWithoutSplash();
        QApplication::processEvents();
        const QPixmap picture = window.grab();
        if (!picture.save(screenshot, "PNG")) {
            err << "Can not write " << screenshot << Qt::endl;
            return 3;
        }
        return 0;
    }

    window.showSplashAndStart();
    return app.exec();
}

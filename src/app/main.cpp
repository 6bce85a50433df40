// velx: the configurator's main program.

#include "common/file_access.h"
#include "common/png_writer.h"
#include "common/whole_file_writer.h"
#include "ui_language/interface_strings.h"
#include "ui_language/result_words.h"
#include "link/command_line.h"
#include "shell/main_window.h"
#include "shell/message_box.h"
#include "shell/standard_dialog_language.h"
#include "shell/start_up_ahead.h"
#include "shell/theme.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace {

constexpr int kUsageRow = 1365; // "Usage: velx "

// In the language the line asked for, else English (the INI file is not read for it).
void printUsage(QTextStream& stream, const velx::ProgramCommandLine& line)
{
    const int language = line.language().value_or(velx::kEnglish);
    stream << velx::uiText(language, kUsageRow) << line.synopsis() << '\n' << line.optionsHelp(language);
    stream.flush();
}

// Opens a settings file as the Open command does, with the file given instead of chosen.
void openGivenFile(velx::TForm_Main& window, const QString& path)
{
    window.openSettingsFile(QFileInfo(path).absoluteFilePath());
}

// Brings the page of the tab control with this object name to the front; false when there
// is none.
bool showPage(velx::TForm_Main& window, const QString& name)
{
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("PageControl"));
    for (int i = 0; pages && i < pages->count(); ++i) {
        if (pages->widget(i)->objectName() == name) {
            pages->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// Writes the picture as a PNG file, whole or not at all; nothing, or why not (in `language`).
std::optional<QString> savePicture(const QImage& picture, const QString& path, int language)
{
    // A window's picture is one 32-bit word a pixel already, as a rule.
    const QImage words = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                             ? picture
                             : picture.convertToFormat(QImage::Format_RGB32);
    const QByteArray png = velx::encodePng(words.width(), words.height(), words.constBits(), words.bytesPerLine(),
                                           velx::PngPixels::Xrgb32);
    if (png.isEmpty())
        return velx::escapedForDisplay(path);
    if (const velx::Failure failed = velx::writeWholeFile(path, png))
        return velx::failureText(language, failed);
    return std::nullopt;
}

// Runs `then` once, right after the window's first paint (or after `latestMs` if it is not
// painted by then: a window that is not on the screen).
void afterFirstPaint(QWidget& window, int latestMs, std::function<void()> then)
{
    struct FirstPaint : QObject {
        std::function<void()> then;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                fire();
            return false;
        }
        void fire()
        {
            if (!then)
                return;
            // After the paint has been put on the screen.
            QTimer::singleShot(0, parent(), std::exchange(then, {}));
            deleteLater();
        }
    };
    auto* watcher = new FirstPaint;
    watcher->setParent(&window);
    watcher->then = std::move(then);
    window.installEventFilter(watcher);
    QTimer::singleShot(latestMs, watcher, [watcher] { watcher->fire(); });
}

} // namespace

int main(int argc, char** argv)
{
    // The system's fonts and the interface texts are read while the application connects to
    // the display.
    velx::StartUpAhead ahead;
    QApplication app(argc, argv);
    velx::nameApplication();

    QTextStream out(stdout);
    QTextStream err(stderr);
    velx::ProgramCommandLine line(velx::ProgramCommandLine::Positionals::OneFile);
    line.addValueOption(QStringLiteral("screenshot"), QStringLiteral("FILE.png"), 1362);
    line.addValueOption(QStringLiteral("tab"), QStringLiteral("OBJECTNAME"), 1363);
    switch (line.parse(app.arguments().mid(1))) {
    case velx::ProgramCommandLine::Outcome::Help:
        printUsage(out, line);
        return 0;
    case velx::ProgramCommandLine::Outcome::UsageError:
        err << velx::failureText(line.language().value_or(velx::kEnglish), line.failure())
            << Qt::endl;
        printUsage(err, line);
        return 2;
    case velx::ProgramCommandLine::Outcome::Run:
        break;
    }
    const QString screenshot = line.value(QStringLiteral("screenshot"));
    const QString tab = line.value(QStringLiteral("tab"));
    QString file = line.fileArgument();
    // A name is taken byte for byte or not at all: bytes the system's encoding cannot carry
    // would otherwise become another name (and open or replace another file). The file to
    // open is refused in the window; any other such argument ends the run.
    std::optional<QByteArray> unreadableFile;
    for (int i = 1; i < argc; ++i) {
        const QByteArray raw(argv[i]);
        if (velx::takenExactly(raw))
            continue;
        if (!file.isEmpty() && QFile::decodeName(raw) == file && !unreadableFile) {
            unreadableFile = raw;
            file.clear();
            continue;
        }
        err << velx::uiText(line.language().value_or(velx::kEnglish), 914) << ' ' << velx::escapedBytes(raw)
            << Qt::endl;
        return 2;
    }
    // The picture replaces a regular file or makes a new one; a device, pipe or folder of
    // that name is left as it is.
    if (!screenshot.isEmpty()) {
        if (const velx::Failure refusal = velx::outputRefusal(screenshot)) {
            err << velx::failureText(line.language().value_or(velx::kEnglish), refusal) << Qt::endl;
            return 3;
        }
        // The picture never replaces the file it shows.
        if (velx::inputThatIsOutput(screenshot, {file, line.iniPath()})) {
            err << velx::uiText(line.language().value_or(velx::kEnglish), 911) << ' '
                << velx::escapedForDisplay(screenshot) << Qt::endl;
            return 2;
        }
    }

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
    ahead.wait(); // the window measures text from its first control on
    auto owned = std::make_unique<velx::TForm_Main>(options);
    velx::TForm_Main& window = *owned;
    if (window.startupFailed())
        return 1;
    if (!screenshot.isEmpty())
        window.resize(window.designedSize()); // the picture shows the window as designed
    window.show();
    if (!tab.isEmpty() && !showPage(window, tab)) {
        err << "No page named \"" << tab << "\"." << Qt::endl;
        return 2;
    }

    const auto refuseUnreadableFile = [&window, &unreadableFile] {
        if (unreadableFile)
            velx::MessageBox(window.text(914) + QLatin1Char('\n') + velx::escapedBytes(*unreadableFile), QString(),
                             velx::MbWarning);
    };
    if (!screenshot.isEmpty()) {
        window.startWithoutSplash();
        // The picture shows what the first poll found: it is waited for here, before the
        // program's event loop would run.
        if (window.deviceSession().pollUnderWay()) {
            QEventLoop firstPoll;
            QObject::connect(&window.deviceSession(), &velx::DeviceSession::pollFinished, &firstPoll, &QEventLoop::quit);
            firstPoll.exec();
        }
        refuseUnreadableFile();
        if (!file.isEmpty())
            openGivenFile(window, file);
        QApplication::processEvents();
        const QImage picture = window.grab().toImage();
        // The picture is packed while the window is taken down: neither waits for the other.
        std::optional<QString> failed;
        std::thread packing([&] { failed = savePicture(picture, screenshot, line.language().value_or(velx::kEnglish)); });
        owned.reset();
        packing.join();
        if (failed) {
            err << *failed << Qt::endl;
            return 3;
        }
        return 0;
    }

    // The window is drawn first, and the splash comes over it right after.
    afterFirstPaint(window, 1000, [&window] { window.showSplashAndStart(); });
    // A file named on the command line (a file manager's "open with") is opened once the
    // window runs.
    if (unreadableFile)
        QTimer::singleShot(0, &window, refuseUnreadableFile);
    if (!file.isEmpty())
        QTimer::singleShot(0, &window, [&window, file] { openGivenFile(window, file); });
    return app.exec();
}

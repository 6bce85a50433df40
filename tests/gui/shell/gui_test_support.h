#pragma once
// Shared pieces of the window tests: one QApplication for the whole test program, message
// boxes answered and recorded instead of shown, and a main window on a simulated unit.

#include "compare/write_preview_dialog.h"
#include "shell/main_window.h"
#include "ui_language/result_words.h"
#include "shell/message_box.h"
#include "sim/simulated_unit.h"
#include "ui_language/interface_strings.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace velx::testing {

// The user's documents folder as the window tests see it: a temporary one (named in the
// user-dirs.dirs of a temporary configuration folder), never the home's.
inline QString documentsFolder()
{
    static QTemporaryDir documents;
    return documents.path();
}

inline QApplication& application()
{
    static int argc = 1;
    static char name[] = "velx-window-test";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The per-user data folder (backups before a write) is a temporary one, never the home's.
    static QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    static QTemporaryDir configHome;
    static const bool userDirs = [] {
        QFile dirs(configHome.filePath(QStringLiteral("user-dirs.dirs")));
        const bool written = dirs.open(QIODevice::WriteOnly)
            && dirs.write("XDG_DOCUMENTS_DIR=\"" + documentsFolder().toUtf8() + "\"\n") > 0;
        qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
        return written;
    }();
    Q_UNUSED(userDirs);
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The caption as the window system shows it: the "[*]" place holds "*" while there are
// unsaved changes and nothing otherwise.
inline QString shownCaption(const QWidget& window)
{
    QString title = window.windowTitle();
    return title.replace(QStringLiteral("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
}

struct ShownBox {
    QString text;
    QString caption;
    int flags = 0;
};

// Records every MessageBox call and answers questions from a queue (Yes, or Save, when it is
// empty).
class BoxRecorder {
public:
    // The preview before a write counts as a box too (a Yes-No question captioned
    // kPreviewCaption, its lines as the text), answered from the same queue: IdYes writes.
    static constexpr const char* kPreviewCaption = "write preview";

    BoxRecorder()
    {
        previous_ = setMessageBoxHandler([this](const QString& text, const QString& caption, int flags) {
            boxes.push_back({text, caption, flags});
            const int buttons = flags & 0x0F;
            if (buttons == MbOk)
                return static_cast<int>(IdOk);
            return nextAnswer();
        });
        previousPreview_ = setWritePreviewHandler([this](const QStringList& lines) {
            previews.push_back(lines);
            boxes.push_back({lines.join(QLatin1Char('\n')), QString::fromLatin1(kPreviewCaption), MbWarningYesNo});
            return nextAnswer() == IdYes;
        });
    }
    ~BoxRecorder()
    {
        setMessageBoxHandler(std::move(previous_));
        setWritePreviewHandler(std::move(previousPreview_));
    }

    std::vector<ShownBox> boxes;
    std::vector<QStringList> previews;
    std::deque<int> answers;

    QStringList texts() const
    {
        QStringList list;
        for (const ShownBox& box : boxes)
            list << box.text;
        return list;
    }

private:
    int nextAnswer()
    {
        if (answers.empty())
            return IdYes;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    MessageBoxHandler previous_;
    WritePreviewHandler previousPreview_;
};

// Answers a modal dialog (by its object name) each time it is shown: the next queued action
// runs inside the dialog's own event loop; a dialog still open after it, or shown with no
// action queued, is cancelled, so that no test waits for a person.
class ModalDriver : public QObject {
public:
    explicit ModalDriver(QString dialogName) : name_(std::move(dialogName)) { application().installEventFilter(this); }
    ~ModalDriver() override { application().removeEventFilter(this); }

    std::deque<std::function<void(QDialog&)>> actions;
    int shown = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == name_) {
            if (auto* dialog = qobject_cast<QDialog*>(watched)) {
                ++shown;
                QTimer::singleShot(0, dialog, [this, dialog] { answer(*dialog); });
            }
        }
        return false;
    }

private:
    void answer(QDialog& dialog)
    {
        if (!actions.empty()) {
            auto action = std::move(actions.front());
            actions.pop_front();
            action(dialog);
        }
        if (dialog.isVisible())
            dialog.reject();
    }

    QString name_;
};

// A main window whose cable is a simulated unit the test keeps a pointer to.
// Start-up options of a window whose driver `makeDriver` gives (a unit or a cable stand-in of
// the test's own), with velx.ini at `iniPath` and a cable lock of its own beside it (not the
// shared one).
inline StartupOptions startupOnDriver(const QString& iniPath, std::optional<int> languageOverride,
                                      std::function<std::unique_ptr<device::Driver>()> makeDriver)
{
    StartupOptions startup;
    startup.iniPath = iniPath;
    startup.cableLockPath = startup.iniPath + QStringLiteral(".cable-lock");
    startup.languageOverride = languageOverride;
    startup.loadDriver = [makeDriver = std::move(makeDriver)](const device::DriverChoice&) {
        device::DriverLoad load;
        load.driver = makeDriver();
        return load;
    };
    return startup;
}

class WindowOnSimulator {
public:
    // `iniLines` go into velx.ini after the language key.
    explicit WindowOnSimulator(const QString& simulatorOptions = {}, int iniLanguage = kEnglish,
                               std::optional<int> languageOverride = {}, const QString& iniLines = {})
    {
        application();
        iniPath = dir.filePath(QStringLiteral("velx.ini"));
        if (iniLanguage >= 0) {
            QFile ini(iniPath);
            if (ini.open(QIODevice::WriteOnly))
                ini.write(QStringLiteral("[VELX]\nJezyk=%1\n").arg(iniLanguage).toLatin1() + iniLines.toUtf8());
        }
        Failure error;
        auto options = device::SimulatorOptions::parse(simulatorOptions, error);
        EXPECT_TRUE(options.has_value()) << failureText(kEnglish, error).toStdString();
        StartupOptions startup;
        startup.iniPath = iniPath;
        startup.cableLockPath = startup.iniPath + QStringLiteral(".cable-lock"); // not the shared one
        startup.languageOverride = languageOverride;
        startup.loadDriver = [this, options](const device::DriverChoice&) {
            auto unitOwned = std::make_unique<device::SimulatedCentralUnit>(options.value_or(device::SimulatorOptions{}));
            unit = unitOwned.get();
            device::DriverLoad load;
            load.driver = std::move(unitOwned);
            return load;
        };
        window = std::make_unique<TForm_Main>(startup);
    }

    template <typename T = QWidget>
    T* find(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    // Frames the unit received with this command byte.
    int framesWith(int command) const
    {
        int count = 0;
        for (const QByteArray& frame : unit->receivedFrames())
            count += static_cast<std::uint8_t>(frame.at(0)) == command;
        return count;
    }

    QTemporaryDir dir;
    QString iniPath;
    device::SimulatedCentralUnit* unit = nullptr;
    std::unique_ptr<TForm_Main> window;
};

// Lets the window's event loop turn until its device work is over (a command, a poll under
// way): the commands return at once and show what they found when the job has ended.
inline bool waitForDevice(const TForm_Main& window, int timeoutMs = 60000)
{
    return QTest::qWaitFor(
        [&] { return !window.deviceBusy() && !window.deviceSession().pollUnderWay(); }, timeoutMs);
}

// One tick of the presence poll, and its outcome shown.
inline void pollNow(TForm_Main& window)
{
    window.Timer_USBTimer();
    EXPECT_TRUE(waitForDevice(window));
}

// What a job's progress bar and the step label beside it showed, at each change of the bar.
struct GaugeWatch {
    GaugeWatch(QProgressBar* bar, QLabel* step) : bar(bar)
    {
        QObject::connect(bar, &QProgressBar::valueChanged, &context, [this, step](int value) {
            values.push_back(value);
            if (steps.empty() || steps.back() != step->text())
                steps.push_back(step->text());
        });
    }
    // During the job the bar only grew and ended full, once; then it was emptied.
    void expectOneFilling() const
    {
        ASSERT_GE(values.size(), 2u);
        EXPECT_EQ(values.back(), 0);
        for (std::size_t i = 1; i + 1 < values.size(); ++i)
            EXPECT_GT(values[i], values[i - 1]) << "change " << i;
        EXPECT_EQ(values[values.size() - 2], bar->maximum());
    }
    QObject context; // the watch ends with the object
    QProgressBar* bar;
    std::vector<int> values;
    std::vector<QString> steps; // the label's texts in order, without repeats
};

} // namespace velx::testing

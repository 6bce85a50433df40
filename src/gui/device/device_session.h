#pragma once
// The window's one way to the cable. It owns the cable lock (one program at a time on a real
// cable), the device thread, the presence poll and its timer, what the last poll found, and
// the lock of the window during device work (input dropped, the busy pointer).
//
// A command never waits here: start() locks, lets a poll under way come back first, asks the
// command for its job, posts it and returns; once the job has ended on the device thread the
// command's `finished` runs on this thread, the lock goes and commandFinished() is emitted.
//
//   device.start({DeviceJobKind::Transfer, true,
//                 [&] { return [](DeviceLink& link) { ... }; },   // after the poll under way
//                 [&] { ... show what the job found ... }});       // after the job
//
// A poll's outcome comes back through pollFinished, with what the device layer reported
// meanwhile (for the status line); reports during a command come through reportDuringWork
// (the window shows them in a box).

#include "device/device_worker.h"
#include "device/presence_poll.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QLockFile;
class QTimer;
class QWidget;

namespace velx {

class InputLock;

class DeviceSession : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollMs = 100;
    static constexpr int kProbeCursorDelayMs = 200;

    // `window`: the window whose input the lock drops. The session is a child of it.
    explicit DeviceSession(QWidget* window);
    ~DeviceSession() override;

    // The interface language the device layer's reports are worded in when they arrive
    // (English until one is given).
    void setLanguageSource(std::function<int()> language) { language_ = std::move(language); }

    // The lock that one program at a time holds on a real cable. False: another program
    // holds it (the window may then go on with files only).
    bool claimCable(const QString& lockPath);
    // Starts the device thread with `driver`; until then no poll or command runs.
    void attach(std::unique_ptr<device::Driver> driver);
    device::Driver* driver() const { return thread_ ? thread_->worker().driver() : nullptr; }

    // What the last poll found.
    bool cablePresent() const { return cablePresent_; }
    // The cable is plugged in but would not open at the last poll, and why.
    std::optional<device::OpenRefusal> cableRefusal() const { return cableRefusal_; }
    // Worth an open for a command: plugged in, even when the last poll could not open it (the
    // command's own open then tells why, or finds it mended).
    bool cablePlugged() const { return cablePresent_ || cableRefusal_.has_value(); }
    bool versionProbed() const { return versionProbed_; } // since the cable was plugged in
    // The test console listens: the poll collects what the unit sent.
    bool listening() const { return listening_; }
    void setListening(bool on) { listening_ = on; }

    // The presence poll: the timer ticks while polling is on, the session is not locked and
    // nobody paused it (a dialog that must not be disturbed).
    QTimer* pollTimer() const { return timer_; }
    void startPolling();
    void stopPolling();
    void pausePolling();
    void resumePolling();
    // One tick: posts a poll unless one is under way, a command runs or there is no driver.
    void pollNow();
    // A poll that ended quietly (see pollIsNews) is not under way.
    bool pollUnderWay() const;

    // The lock of the window: its input is dropped, the poll timer stops; `hourglass` shows
    // the busy pointer. lockChanged tells the window to enable or disable its controls.
    void lock(bool hourglass);
    void unlock();
    bool locked() const { return locked_; }

    struct Command {
        DeviceJobKind kind = DeviceJobKind::Command;
        // A transfer locks the window (controls disabled, busy pointer); a short command only
        // drops the input meant for it while it runs.
        bool lockWindow = true;
        // Called once a poll under way has come back: the job, built from what is known now,
        // or an empty one when nothing is to run after all.
        std::function<DeviceWorker::Job()> prepare;
        // On this thread after the job (or at once when there was none), before the unlock.
        std::function<void()> finished;
    };
    // False, and nothing happens, while a command runs or without a driver.
    bool start(Command command);
    bool busy() const { return busy_; } // from start() until commandFinished

signals:
    void pollFinished(const velx::PollOutcome& outcome, const QStringList& rtsReports);
    void reportDuringWork(const QString& text);
    void lockChanged(bool locked);
    // A command is over: its results shown, the window unlocked.
    void commandFinished();

private:
    void runCommand();
    void finishCommand();
    void jobFinished(quint64 job);
    void deviceReport(DeviceJobKind kind, const Failure& failure);
    void applyPoll(const PollOutcome& outcome);
    // On the device thread, at a poll's end: whether the window must hear of it. A poll that
    // finds the cable as the last one told (nothing heard, no probe, nothing reported) ends
    // there without waking the window's thread, unless somebody waits for it.
    bool pollIsNews(const PollOutcome& outcome, bool reported);
    // On this thread: a poll that ended quietly is taken as over.
    void settleQuietPoll();
    // A command will wait for the poll under way: from now on its end is told. False when no
    // poll is under way (any more).
    bool waitForPollUnderWay();
    void showProbeCursor(bool on);
    void setInputDropped(bool on);
    void updateTimer();

    QPointer<QWidget> window_;
    std::function<int()> language_;
    QTimer* timer_ = nullptr;
    std::unique_ptr<QLockFile> cableLock_;
    std::unique_ptr<DeviceThread> thread_;
    std::unique_ptr<InputLock> inputLock_;

    bool cablePresent_ = false;
    std::optional<device::OpenRefusal> cableRefusal_;
    bool versionProbed_ = false;
    bool listening_ = false;

    bool polling_ = false;  // the timer is meant to run
    int paused_ = 0;
    bool locked_ = false;
    bool waitCursor_ = false;
    bool probeCursor_ = false;

    quint64 pollJob_ = 0;                      // the poll under way, 0 when none
    std::shared_ptr<PollOutcome> pollOutcome_; // filled on the device thread
    QStringList pollReports_;                  // RTS failures of the poll under way

    bool busy_ = false;
    bool commandWaitsForPoll_ = false;
    // Shared with the device thread (pollIsNews), under pollMutex_.
    mutable std::mutex pollMutex_;
    std::optional<PollOutcome> lastTold_; // the last poll outcome the window heard of
    bool pollEndedQuietly_ = false;
    bool pollWaitedFor_ = false;
    quint64 commandJob_ = 0; // the command's job under way, 0 when none
    Command command_;
};

} // namespace velx

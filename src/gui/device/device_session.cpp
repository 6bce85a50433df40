#include "device/device_session.h"

#include "device/input_lock.h"
#include "ui_language/result_words.h"

#include <QApplication>
#include <QLockFile>
#include <QTimer>
#include <QWidget>

namespace velx {

DeviceSession::DeviceSession(QWidget* window) : QObject(window), window_(window)
{
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer_USB"));
    timer_->setInterval(kPollMs);
    connect(timer_, &QTimer::timeout, this, &DeviceSession::pollNow);
}

DeviceSession::~DeviceSession()
{
    // A command's pieces (its progress bar) go before the thread: nothing is shown any more.
    command_ = {};
    // The device thread ends after the job it runs.
    thread_.reset();
    inputLock_.reset();
    if (waitCursor_)
        QApplication::restoreOverrideCursor();
    if (probeCursor_)
        QApplication::restoreOverrideCursor();
}

bool DeviceSession::claimCable(const QString& lockPath)
{
    auto lock = std::make_unique<QLockFile>(lockPath);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    cableLock_ = std::move(lock);
    return true;
}

void DeviceSession::attach(std::unique_ptr<device::Driver> driver)
{
    thread_ = std::make_unique<DeviceThread>(std::move(driver));
    DeviceWorker& worker = thread_->worker();
    connect(&worker, &DeviceWorker::jobFinished, this, &DeviceSession::jobFinished);
    connect(&worker, &DeviceWorker::deviceReport, this, &DeviceSession::deviceReport);
}

// ---------------------------------------------------------------------------------------
// Presence poll

void DeviceSession::startPolling()
{
    timer_->start();
}

void DeviceSession::stopPolling()
{
    timer_->stop();
}

void DeviceSession::pausePolling()
{
    timer_->stop();
}

void DeviceSession::resumePolling()
{
    if (!locked_)
        timer_->start();
}

void DeviceSession::pollNow()
{
    settleQuietPoll();
    // One poll at a time, never during a command, and without a driver never.
    if (!thread_ || busy_ || pollJob_)
        return;
    const PollRequest request{!versionProbed_, listening_};
    auto outcome = std::make_shared<PollOutcome>();
    pollOutcome_ = outcome;
    pollReports_.clear();
    // The job asks the worker itself, not through thread_: a window closed during the poll
    // takes thread_ down while it waits for the job's end.
    DeviceWorker* worker = &thread_->worker();
    pollJob_ = worker->postTelling(DeviceJobKind::Poll, [this, worker, request, outcome](DeviceLink& link) {
        *outcome = pollCable(link, request);
        return pollIsNews(*outcome, worker->reportedDuringJob());
    });
    // A unit that is slow to answer the version query keeps the probe going for seconds: the
    // pointer says so, unless the answer comes at once.
    if (request.probe)
        QTimer::singleShot(kProbeCursorDelayMs, this, [this] {
            if (pollJob_ && !versionProbed_)
                showProbeCursor(true);
        });
}

bool DeviceSession::pollUnderWay() const
{
    std::lock_guard lock(pollMutex_);
    return pollJob_ != 0 && !pollEndedQuietly_;
}

bool DeviceSession::pollIsNews(const PollOutcome& outcome, bool reported)
{
    std::lock_guard lock(pollMutex_);
    const bool same = lastTold_ && !reported && !outcome.probed && outcome.heard.isEmpty() && !outcome.rtsLevel
                      && !lastTold_->probed && outcome.opened == lastTold_->opened
                      && outcome.refused == lastTold_->refused && outcome.refusal == lastTold_->refusal;
    if (same && !pollWaitedFor_) {
        pollEndedQuietly_ = true;
        return false;
    }
    lastTold_ = outcome;
    return true;
}

void DeviceSession::settleQuietPoll()
{
    std::lock_guard lock(pollMutex_);
    if (!std::exchange(pollEndedQuietly_, false))
        return;
    pollJob_ = 0;
    pollOutcome_.reset();
    pollReports_.clear();
}

bool DeviceSession::waitForPollUnderWay()
{
    {
        std::lock_guard lock(pollMutex_);
        if (pollJob_ && !pollEndedQuietly_)
            pollWaitedFor_ = true;
    }
    settleQuietPoll();
    return pollJob_ != 0;
}

void DeviceSession::applyPoll(const PollOutcome& outcome)
{
    showProbeCursor(false);
    cablePresent_ = outcome.opened;
    cableRefusal_.reset();
    if (!outcome.opened) {
        versionProbed_ = false;
        if (outcome.refused)
            cableRefusal_ = outcome.refusal;
    } else if (outcome.probed) {
        versionProbed_ = true;
    }
}

void DeviceSession::showProbeCursor(bool on)
{
    if (on == probeCursor_)
        return;
    probeCursor_ = on;
    if (on)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------------------------------
// Lock

void DeviceSession::setInputDropped(bool on)
{
    if (on && !inputLock_)
        inputLock_ = std::make_unique<InputLock>(window_);
    else if (!on)
        inputLock_.reset();
}

void DeviceSession::lock(bool hourglass)
{
    locked_ = true;
    setInputDropped(true);
    timer_->stop();
    if (hourglass && !waitCursor_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        waitCursor_ = true;
    } else if (!hourglass && waitCursor_) {
        QApplication::restoreOverrideCursor();
        waitCursor_ = false;
    }
    emit lockChanged(true);
}

void DeviceSession::unlock()
{
    locked_ = false;
    setInputDropped(busy_);
    timer_->start();
    if (waitCursor_) {
        QApplication::restoreOverrideCursor();
        waitCursor_ = false;
    }
    emit lockChanged(false);
}

// ---------------------------------------------------------------------------------------
// Commands

bool DeviceSession::start(Command command)
{
    if (busy_ || !thread_)
        return false;
    busy_ = true;
    command_ = std::move(command);
    if (command_.lockWindow)
        lock(true);
    else
        setInputDropped(true);
    // The poll under way may find the cable plugged in or pulled out: the command is built
    // when it has come back.
    commandWaitsForPoll_ = waitForPollUnderWay();
    if (!commandWaitsForPoll_)
        runCommand();
    return true;
}

void DeviceSession::runCommand()
{
    {
        // The command may change what the window shows of the cable: the next poll is told.
        std::lock_guard lock(pollMutex_);
        lastTold_.reset();
    }
    DeviceWorker::Job job = command_.prepare ? command_.prepare() : DeviceWorker::Job();
    if (!job) {
        finishCommand();
        return;
    }
    commandJob_ = thread_->worker().post(command_.kind, std::move(job));
}

void DeviceSession::finishCommand()
{
    commandJob_ = 0;
    Command done = std::exchange(command_, {});
    const bool lockedWindow = done.lockWindow;
    if (done.finished)
        done.finished();
    done = {}; // what the command held (its progress bar) goes before the unlock
    busy_ = false;
    if (lockedWindow && locked_)
        unlock();
    else
        setInputDropped(locked_);
    emit commandFinished();
}

void DeviceSession::jobFinished(quint64 job)
{
    if (job == pollJob_) {
        {
            std::lock_guard lock(pollMutex_);
            pollWaitedFor_ = false;
        }
        pollJob_ = 0;
        const std::shared_ptr<PollOutcome> outcome = std::move(pollOutcome_);
        const QStringList reports = std::exchange(pollReports_, {});
        applyPoll(*outcome);
        emit pollFinished(*outcome, reports);
        if (std::exchange(commandWaitsForPoll_, false))
            runCommand();
    } else if (job == commandJob_) {
        finishCommand();
    }
}

void DeviceSession::deviceReport(DeviceJobKind kind, const Failure& failure)
{
    const QString text = failureText(language_ ? language_() : kEnglish, failure);
    if (kind == DeviceJobKind::Poll) {
        if (!pollReports_.contains(text))
            pollReports_ << text;
    } else {
        emit reportDuringWork(text);
    }
}

} // namespace velx

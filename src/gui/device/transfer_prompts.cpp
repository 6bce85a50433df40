/*
 * Carries a transfer's reports from the device thread to the window thread. Each message or
 * question runs as a lambda on the window's thread through a blocking queued call, so the device
 * thread waits for the answer. A scope guard adds the wait to an atomic counter. Progress goes to
 * the gauge, which queues it itself, and identity and RTS level leave as signals.
 */
#include "device/transfer_prompts.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#include "compare/write_preview_dialog.h"
#include "device/job_gauge.h"
#include "shell/message_box.h"
#include "transfer/write_preview.h"
#include "ui_language/change_words.h"
#include "ui_language/result_words.h"

#include <QApplication>
#include <QThread>

namespace velx {

namespace {

// Notices, and any kind not listed, get a plain OK box.
int boxFlags(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return MbWarning;
    case MessageKind::Error: return MbError;
    case MessageKind::Notice: break;
    }
    return MbOk;
}

} // namespace

TransferPrompts::TransferPrompts(QObject* window, int language) : window_(window), language_(language)
{
    qRegisterMetaType<velx::device::UnitStatus>();
}

int TransferPrompts::askOnWindowThread(const QString& text, int flags)
{
    int answer = IdOk;
    QElapsedTimer waited;
    waited.start();
    // The guard adds the wait on every exit, also when the box is shown directly.
    const auto countWait = qScopeGuard([&] { waitedMs_ += waited.elapsed(); });
    const auto show = [&] {
        // The window shows the busy pointer; the box wants the ordinary one.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        answer = MessageBox(text, QString(), flags);
        QApplication::restoreOverrideCursor();
    };
    // On the window thread itself, a blocking queued call would deadlock, so the box is shown
    // directly.
    if (QThread::currentThread() == window_->thread())
        show();
    else
        QMetaObject::invokeMethod(window_, show, Qt::BlockingQueuedConnection);
    return answer;
}

void TransferPrompts::tell(const TransferMessage& message)
{
    askOnWindowThread(transferMessageText(language_, message), boxFlags(transferMessageRows(message.notice).kind));
}

bool TransferPrompts::confirmOverwrite()
{
    return askOnWindowThread(overwriteQuestionText(language_), MbWarningYesNo) == IdYes;
}

bool TransferPrompts::confirmChanges(std::span<const std::uint8_t, kTransferredBytes> unitHolds,
                                     std::span<const std::uint8_t, kTransferredBytes> toWrite,
                                     const device::VersionInfo& version)
{
    // The preview is built on the device thread; only showing it and waiting for the answer happen
    // on the window thread.
    const WritePreview preview = previewSettingsWrite(unitHolds, toWrite, version.code, language_);
    return previewOnWindowThread(settingsChangeLines(preview.changes, language_, preview.unshownBytes));
}

bool TransferPrompts::previewOnWindowThread(const QStringList& lines)
{
    QElapsedTimer waited;
    waited.start();
    const auto countWait = qScopeGuard([&] { waitedMs_ += waited.elapsed(); });
    return confirmWritePreviewOnThreadOf(window_, lines, language_);
}

void TransferPrompts::progress(int position)
{
    // Without a gauge, reports are dropped.
    if (gauge_)
        gauge_->progress(position);
}

void TransferPrompts::stepBegins(TransferStep step)
{
    if (gauge_)
        gauge_->stepBegins(step);
}

void TransferPrompts::unitIdentified(device::Cable& cable, const device::VersionInfo& version)
{
    // The serial number is read while the cable is open, here on the device thread.
    emit identified(device::describeUnit(cable, version));
}

void TransferPrompts::rtsDriven(bool high)
{
    emit rtsLineDriven(high);
}

} // namespace velx

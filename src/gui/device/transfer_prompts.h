#pragma once
// A settings transfer as the window shows it: the transfer runs on the device thread and
// reports through TransferEvents; this object takes each report over to the user-interface
// thread. Messages and the overwrite question wait there for the user (the transfer waits
// with them); progress and the unit's identity are handed over without waiting.

#include "protocol/unit_status.h"
#include "transfer/image_transfer.h"

#include <QObject>

#include <atomic>
#include <functional>

namespace velx {

class JobGauge;

class TransferPrompts : public QObject, public TransferEvents {
    Q_OBJECT
public:
    // `window` is an object of the user-interface thread; `language` words the messages.
    TransferPrompts(QObject* window, int language);
    // Where the job's progress goes (the gauge outlives the transfer); none: nowhere.
    void showProgressOn(JobGauge* gauge) { gauge_ = gauge; }

    // Called on the device thread by the transfer.
    void tell(const TransferMessage& message) override;
    bool confirmOverwrite() override;
    // The write's preview (what it will change), asked on the window thread.
    bool confirmChanges(std::span<const std::uint8_t, kTransferredBytes> unitHolds,
                        std::span<const std::uint8_t, kTransferredBytes> toWrite,
                        const device::VersionInfo& version) override;
    void progress(int position) override;
    void stepBegins(TransferStep step) override;
    void unitIdentified(device::Cable& cable, const device::VersionInfo& version) override;
    void rtsDriven(bool high) override;

    // How long the transfer waited for the user (messages, the overwrite question): not
    // transfer time. Read once the transfer is over.
    qint64 waitedForUserMs() const { return waitedMs_.load(); }

signals:
    void identified(const velx::device::UnitStatus& unit);
    void rtsLineDriven(bool high);

private:
    int askOnWindowThread(const QString& text, int flags);
    bool previewOnWindowThread(const QStringList& lines);

    QObject* window_;
    int language_;
    JobGauge* gauge_ = nullptr;
    std::atomic<qint64> waitedMs_{0};
};

} // namespace velx

Q_DECLARE_METATYPE(velx::device::UnitStatus)

#pragma once
// The window's settings transfers with the unit: Read and Write, the read for a comparison and
// a backup written back. Each runs under the device session's lock on the device thread with
// the one progress bar and the transfer's questions, and shows what it did when it is over.

#include "device/device_worker.h"
#include "transfer/image_transfer.h"

#include <QString>

#include <functional>

class QElapsedTimer;

namespace velx {

class TForm_Main;

class SettingsTransferCommands {
public:
    explicit SettingsTransferCommands(TForm_Main& window) : window_(window) {}

    void D1_VELX_Odczytaj_ustawienia();
    void D1_VELX_Zapisz_ustawienia();
    // The unit's settings read as a read from the unit does, for a comparison: the editor and
    // its version are left as they are; a failure has been told. `done` gets the read when the
    // job is over (not when nothing could start).
    void readUnitSettingsForComparison(std::function<void(const ReadResult&)> done);
    // Writes a backup's blocks 0..127 back into the unit, with the checks and the preview of
    // any write, only into a unit of the generation it was taken from; the editor stays.
    // `done` runs when the write is over (not when it could not start).
    void writeBackupToUnit(const QString& path, std::function<void()> done = {});

private:
    // `job` runs on the device thread with the request and the window's prompts while the
    // window keeps painting; `passes`: what it will do, for the one progress bar over all of
    // it. `done` follows on the window's thread with how long of it the user took to answer
    // its questions (not transfer time).
    void runTransfer(std::function<QList<TransferPass>(const TransferRequest&)> passes,
                     std::function<void(DeviceLink&, const TransferRequest&, TransferEvents&)> job,
                     std::function<void(qint64 waitedForUserMs)> done);
    void showWriteOutcome(const WriteResult& written, const QElapsedTimer& took, qint64 waitedForUserMs);
    // "Settings read from the unit (4.2 s)": the transfer's own time.
    void showTookNote(int row, const QElapsedTimer& took, qint64 waitedForUserMs = 0);
    QString text(int row) const;
    int language() const;

    TForm_Main& window_;
};

} // namespace velx

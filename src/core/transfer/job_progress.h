#pragma once
// One progress bar for a whole job. A job runs as passes over the unit's memory (a read and
// its confirming read; a backup, the write and the check after it); the bar fills once over
// all of them, and the step under way is named beside it.
//
//   JobProgress bar(settingsReadPasses(request));
//   bar.begin(TransferStep::Reading);   // told by the transfer at the start of each pass
//   bar.advance(blocksDone);            // within the pass; the bar's value never goes down
//   bar.value(), bar.maximum(), bar.step()

#include <QList>

namespace velx {

enum class TransferStep { Reading, Backup, Writing, Checking };

struct TransferPass {
    TransferStep step;
    int length; // positions the pass reports (blocks, text numbers)
    bool operator==(const TransferPass&) const = default;
};

class JobProgress {
public:
    explicit JobProgress(QList<TransferPass> passes);

    int maximum() const { return maximum_; }
    int value() const { return value_; }
    TransferStep step() const;
    bool started() const { return current_ >= 0; }

    // A pass of `step` begins: the next planned pass of that step. A pass the plan did not
    // foresee (a block read again after a disagreement) stays within the pass under way.
    // True when the named step changed.
    bool begin(TransferStep step);
    // `position` (0..length) of the pass under way; the value only ever grows, and stays
    // within the pass. True when the value changed.
    bool advance(int position);

private:
    QList<TransferPass> passes_;
    QList<int> starts_; // the value at which each pass begins
    int maximum_ = 0;
    int current_ = -1;
    int value_ = 0;
};

} // namespace velx

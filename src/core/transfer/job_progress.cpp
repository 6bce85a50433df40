/*
 * Maps the planned passes onto one scale: the constructor records where each pass starts, begin
 * jumps to the next pass of the named step, and advance raises the value inside the current pass
 * without ever lowering it.
 */
#include "transfer/job_progress.h"

#include <algorithm>

namespace velx {

JobProgress::JobProgress(QList<TransferPass> passes) : passes_(std::move(passes))
{
    for (const TransferPass& pass : passes_) {
        starts_.append(maximum_);
        // A negative length counts as zero, so passes of 10 and 10 start at 0 and 10 and give a
        // maximum of 20.
        maximum_ += std::max(0, pass.length);
    }
}

TransferStep JobProgress::step() const
{
    if (current_ < 0)
        return passes_.isEmpty() ? TransferStep::Reading : passes_.front().step;
    return passes_[current_].step;
}

bool JobProgress::begin(TransferStep step)
{
    const TransferStep before = this->step();
    const bool wasStarted = started();
    for (int i = current_ + 1; i < passes_.size(); ++i) {
        if (passes_[i].step == step) {
            current_ = i;
            value_ = std::max(value_, starts_[i]);
            break;
        }
    }
    return started() && (!wasStarted || this->step() != before);
}

bool JobProgress::advance(int position)
{
    if (current_ < 0)
        return false;
    const int within = std::clamp(position, 0, std::max(0, passes_[current_].length));
    const int now = std::max(value_, starts_[current_] + within);
    if (now == value_)
        return false;
    value_ = now;
    return true;
}

} // namespace velx

#pragma once
// A range of numbers as a command line gives it, "FIRST-LAST", within the numbers a command
// takes. Every command that takes a range reads it here, so that all of them refuse the same
// things the same way.

#include <QString>

namespace velx {

struct NumberRange {
    enum class Problem {
        None,
        NotARange,    // not two whole numbers joined by one '-'
        OutOfBounds,  // an end outside the numbers the command takes
        EndBelowStart // LAST below FIRST
    };
    int first = 0;
    int last = 0;
    Problem problem = Problem::None;
    bool ok() const { return problem == Problem::None; }
};

// Reads "FIRST-LAST" with lowest <= FIRST <= LAST <= highest.
NumberRange parseNumberRange(const QString& text, int lowest, int highest);

} // namespace velx

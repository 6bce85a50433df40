#include "common/number_range.h"

#include <QStringList>

namespace velx {

// Splits the text at '-', reads both ends as whole numbers and keeps only the first problem found.
NumberRange parseNumberRange(const QString& text, int lowest, int highest)
{
    NumberRange range;
    const QStringList ends = text.split(QLatin1Char('-'));
    // "-1-5" splits into three parts and "3-" has an empty end, so both are NotARange.
    bool firstOk = false, lastOk = false;
    if (ends.size() == 2) {
        range.first = ends[0].toInt(&firstOk);
        range.last = ends[1].toInt(&lastOk);
    }
    // With bounds 1..5, "9-2" reports EndBelowStart, not OutOfBounds, since the order is checked
    // first.
    if (!firstOk || !lastOk)
        range.problem = NumberRange::Problem::NotARange;
    else if (range.last < range.first)
        range.problem = NumberRange::Problem::EndBelowStart;
    else if (range.first < lowest || range.last > highest)
        range.problem = NumberRange::Problem::OutOfBounds;
    return range;
}

} // namespace velx

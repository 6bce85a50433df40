/*
 * Checks parseNumberRange with bounds 1 to 255 against a table of texts, each with the Problem it
 * must report and, unless the text is no range at all, the first and last numbers it must still
 * give back, even when they run backwards or leave the bounds.
 */
#include "common/number_range.h"

#include <gtest/gtest.h>

using velx::NumberRange;
using velx::parseNumberRange;

TEST(NumberRange, ReadsFirstToLastAndSaysWhatIsWrong)
{
    using P = NumberRange::Problem;
    struct Case {
        const char* text;
        P problem;
        int first;
        int last;
    };
    const Case cases[] = {
        {"1-255", P::None, 1, 255},
        {"7-7", P::None, 7, 7},
        {"9-3", P::EndBelowStart, 9, 3},
        {"0-5", P::OutOfBounds, 0, 5},
        {"1-256", P::OutOfBounds, 1, 256},
        // An end below its start is told as that even when it is also out of bounds.
        {"300-2", P::EndBelowStart, 300, 2},
        {"5", P::NotARange, 0, 0},
        {"1-2-3", P::NotARange, 0, 0},
        {"a-3", P::NotARange, 0, 3},
        {"", P::NotARange, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const NumberRange range = parseNumberRange(QString::fromLatin1(c.text), 1, 255);
        EXPECT_EQ(range.problem, c.problem);
        // A NotARange result leaves first and last unchecked, so those fields of such cases are
        // not compared.
        if (c.problem != P::NotARange) {
            EXPECT_EQ(range.first, c.first);
            EXPECT_EQ(range.last, c.last);
        }
    }
}

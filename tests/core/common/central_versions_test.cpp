// The table of central versions: every supported reply, how it folds and what it selects.

#include "common/central_versions.h"

#include <gtest/gtest.h>

namespace velx {
namespace {

// Each case lists a reply, the version code it folds to, its code table version, its radio item,
// its text and eight feature flags. Replies 157 and 167 fold to 155 and 161, so
// isCentralVersionCode is true only when the reply is itself the code. The radio item maps back to
// the folded code, never to the raw reply.
TEST(CentralVersions, EachReplyFoldsToItsCodeTableVersionAndRadioItem)
{
    struct Case {
        int reply, code, table, item;
        const char* text;
        bool roles, serial, marker, delay, strike, multi, hotel3, module2;
    };
    const Case cases[] = {
        {53, 53, 53, 0, " 53, ", false, false, false, false, false, false, false, false},
        {60, 60, 60, 1, " 60, ", false, false, false, true, true, false, false, false},
        {155, 155, 53, 2, " 550, ", true, false, false, false, false, true, false, false},
        {157, 155, 53, 2, " 557, ", true, false, true, false, false, true, false, false},
        {161, 161, 60, 3, " 610, ", true, true, false, true, true, true, true, true},
        {167, 161, 60, 3, " 617, ", true, true, true, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        const CentralVersion* v = findCentralVersion(c.reply);
        ASSERT_NE(v, nullptr) << c.reply;
        EXPECT_EQ(v->code, c.code) << c.reply;
        EXPECT_EQ(v->tableVersion, c.table) << c.reply;
        EXPECT_EQ(tableVersionOf(c.reply), c.table) << c.reply;
        EXPECT_EQ(v->radioItem, c.item) << c.reply;
        EXPECT_STREQ(v->text, c.text) << c.reply;
        EXPECT_EQ(v->hasRoles, c.roles) << c.reply;
        EXPECT_EQ(v->readsSerialNumber, c.serial) << c.reply;
        EXPECT_EQ(v->setsMasterSlaveMarker, c.marker) << c.reply;
        EXPECT_EQ(v->delaysInput, c.delay) << c.reply;
        EXPECT_EQ(v->reversesDoorStrike, c.strike) << c.reply;
        EXPECT_EQ(v->hasMultimaster, c.multi) << c.reply;
        EXPECT_EQ(v->hasThreeDigitHotel, c.hotel3) << c.reply;
        EXPECT_EQ(v->hasSecondModule, c.module2) << c.reply;
        EXPECT_EQ(isCentralVersionCode(c.reply), c.reply == c.code) << c.reply;
        EXPECT_EQ(centralVersionOfRadioItem(c.item).code, c.code) << c.reply;
    }
}

// None of these numbers is in the table, including 156 and 162, which lie between replies that do
// fold. For a number that is no version, tableVersionOf returns the number unchanged, as 52 shows.
TEST(CentralVersions, OtherNumbersAreNoVersionAndStandForThemselvesAsLayouts)
{
    for (const int reply : {0, 1, 52, 54, 39, 156, 162, 255}) {
        EXPECT_EQ(findCentralVersion(reply), nullptr) << reply;
        EXPECT_FALSE(isCentralVersionCode(reply)) << reply;
    }
    EXPECT_EQ(tableVersionOf(52), 52);
    EXPECT_EQ(tableVersionOf(kOldLayoutFileVersion), kTableVersion52);
}

TEST(CentralVersions, RadioItemsInOrderWithTheirCaptions)
{
    const char* captions[] = {" 53/55", " 60/61", " 550/557", " 610/617"};
    const int codes[] = {53, 60, 155, 161};
    // The count is asserted first so the loop cannot run past the list; each caption begins with a
    // space.
    ASSERT_EQ(versionRadioItemCount(), 4);
    for (int item = 0; item < 4; ++item) {
        EXPECT_STREQ(centralVersionOfRadioItem(item).radioCaption, captions[item]);
        EXPECT_EQ(centralVersionOfRadioItem(item).code, codes[item]);
    }
}

// New files use code 161, and an item outside 0..3, such as 99, falls back to that default.
TEST(CentralVersions, NewAndOldFilesAreMadeForVersionsOfTheTable)
{
    EXPECT_TRUE(isCentralVersionCode(kDefaultCentralVersionCode));
    EXPECT_EQ(defaultCentralVersion().code, 161);
    EXPECT_TRUE(isCentralVersionCode(kOldLayoutSavedAs));
    EXPECT_EQ(centralVersionOfRadioItem(99).code, kDefaultCentralVersionCode);
}

// Only the final pair is joined by the last separator, so a list of four codes gets three
// separators.
TEST(CentralVersions, CodesAsText)
{
    EXPECT_EQ(centralVersionCodesText(QStringLiteral(", "), QStringLiteral(" or ")), "53, 60, 155 or 161");
    EXPECT_EQ(centralVersionCodesText(QStringLiteral("|"), QStringLiteral("|")), "53|60|155|161");
}

} // namespace
} // namespace velx

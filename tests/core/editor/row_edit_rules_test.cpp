// The rules a row edit must pass: hotel zones, keypad numbers, the lock-time and delay pair,
// the administrator code's prefix; and import-json refusing the pair byte 1017 cannot hold.

#include "editor/row_edit_rules.h"
#include "editor/settings_json.h"
#include "ui_language/interface_strings.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace velx;

TEST(RowEditRules, HotelZoneChecksInOrder)
{
    const struct {
        HotelZoneValues zone; // from, to, shift, number 1, address 1, number 2, address 2
        EditRefusal expected;
    } cases[] = {
        {{10, 20, 0, 15, 3, 0, 0}, EditRefusal::ExtraNumberInZone},
        {{10, 20, 0, 25, 3, 20, 4}, EditRefusal::ExtraNumberInZone},   // number 2 on the edge
        {{10, 20, 0, 25, 0, 0, 0}, EditRefusal::ExtraAddress1Missing},
        {{10, 20, 0, 25, 1, 30, 0}, EditRefusal::ExtraAddress2Missing},
        {{0, 5, 0, 0, 0, 0, 0}, EditRefusal::ExtraNumberInZone},       // number 1 at 0 lies in 0..5
        {{10, 20, 255, 25, 1, 9, 2}, EditRefusal::None},
        {{10, 20, 0, 0, 0, 0, 0}, EditRefusal::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkHotelZone(c.zone), c.expected) << c.zone[0] << "-" << c.zone[1] << " " << c.zone[3];
    EXPECT_EQ(refusalMessageRow(EditRefusal::ExtraNumberInZone), 571);
    EXPECT_EQ(refusalMessageRow(EditRefusal::ExtraAddress2Missing), 573);
}

TEST(RowEditRules, KeypadNumbersPullTheRangeInOrLeaveNone)
{
    using D = ShiftDirection;
    const struct {
        D direction;
        int from, to, shift;
        bool none;
        int newFrom, newTo, first, last;
        bool fromEnabled, toEnabled;
    } cases[] = {
        {D::Plus, 1, 255, 10, false, 11, 255, 1, 245, true, true},
        {D::Plus, 1, 255, 0, false, 1, 255, 1, 255, true, true},
        {D::Plus, 1, 255, 300, true, 1, 255, 0, 0, false, false},
        {D::Plus, 1, 255, 255, true, 1, 255, 0, 0, false, false},
        {D::Plus, 1, 20, 20, true, 1, 20, 0, 0, false, true},          // to < shift + 1
        {D::Plus, 1, 21, 20, false, 21, 21, 1, 1, true, true},
        {D::Minus, 1, 255, 900, false, 1, 99, 901, 999, true, true},
        {D::Minus, 1, 255, 0, false, 1, 255, 1, 255, true, true},
        {D::Minus, 100, 255, 900, true, 100, 255, 0, 0, true, false},  // 999 - 900 < from
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.direction == D::Plus ? "+" : "-") << c.shift << " " << c.from << "-" << c.to);
        const KeypadNumbers k = keypadNumbers(c.direction, c.from, c.to, c.shift);
        EXPECT_EQ(k.none, c.none);
        EXPECT_EQ(k.addressFrom, c.newFrom);
        EXPECT_EQ(k.addressTo, c.newTo);
        EXPECT_EQ(k.fromEnabled, c.fromEnabled);
        EXPECT_EQ(k.toEnabled, c.toEnabled);
        if (!c.none) {
            EXPECT_EQ(k.firstNumber, c.first);
            EXPECT_EQ(k.lastNumber, c.last);
        }
    }
}

TEST(RowEditRules, LockTimeAndDelayInterlockMovesTheOtherList)
{
    int lock = 7, delay = 250;
    EXPECT_EQ(lockTimeAndDelayInterlock(ChangedList::LockTime, lock, delay), EditRefusal::LockTimeTooLong);
    EXPECT_EQ(lock, 7);
    EXPECT_EQ(delay, 240);
    lock = 7, delay = 250;
    EXPECT_EQ(lockTimeAndDelayInterlock(ChangedList::Delay, lock, delay), EditRefusal::DelayTooLong);
    EXPECT_EQ(lock, 5);
    EXPECT_EQ(delay, 250);
    // 5 s and 10 s (stored as 0) fit beside 250 s; 6 s fits beside 240 s.
    for (const auto& [l, d] : {std::pair{5, 250}, std::pair{10, 250}, std::pair{6, 240}, std::pair{9, 0}}) {
        int lockTime = l, delayTime = d;
        EXPECT_EQ(lockTimeAndDelayInterlock(ChangedList::LockTime, lockTime, delayTime), EditRefusal::None) << l << " " << d;
        EXPECT_EQ(lockTime, l);
        EXPECT_EQ(delayTime, d);
    }
}

TEST(RowEditRules, ParametersAreCheckedKeypadFirstThenAdminCodeThenTheLockPair)
{
    ParametersEdit edit;
    EXPECT_EQ(checkParameters(edit), EditRefusal::None);
    edit.adminCodeText = "946300";
    EXPECT_EQ(checkParameters(edit), EditRefusal::AdminCodePrefix);
    edit.direction = ShiftDirection::Plus;
    edit.shift = 300;
    EXPECT_EQ(checkParameters(edit), EditRefusal::NoKeypadNumbers);
    edit = ParametersEdit{};
    edit.adminCodeText = "094630"; // the prefix only counts at the start
    edit.lockTime = 6;
    edit.delay = 250;
    EXPECT_EQ(checkParameters(edit), EditRefusal::LockTimeTooLong);
    EXPECT_EQ(zeroPadded("7", 4), "0007");
    EXPECT_EQ(zeroPadded("", 6), "000000");
}

// import-json refuses the pair the dialog never lets through, with the dialog's reason,
// instead of letting byte 1017 wrap.
TEST(RowEditRules, ImportJsonRefusesALockTimeThatDoesNotFitBesideTheDelay)
{
    SettingsModel model(kEnglish);
    QJsonObject document = settingsToJson(model, 161);
    QJsonObject parameters = document["parameters"].toObject();
    parameters["lock_time"] = 7;
    parameters["delay"] = 250;
    document["parameters"] = parameters;
    JsonImportError error;
    EXPECT_FALSE(settingsFromJson(document, model, nullptr, &error));
    EXPECT_EQ(error.path, "parameters.delay");
    EXPECT_EQ(error.rule, JsonRule::Refused);
    EXPECT_EQ(error.first, 662);

    parameters["lock_time"] = 10;
    document["parameters"] = parameters;
    EXPECT_TRUE(settingsFromJson(document, model, nullptr, &error)) << error.path.toStdString();
    EXPECT_EQ(model.parameter(ParameterRow::Delay), "250");
}

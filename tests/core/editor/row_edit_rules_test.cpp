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

// The lock time and the delay share one byte: the delay plus the lock time's units digit, the
// longest lock time (10 s) as digit 0. The dialog's lock-time list shows that digit.
TEST(RowEditRules, LockTimeDigitAndTheByteItSharesWithTheDelay)
{
    const struct {
        int seconds, digit, delay, byte;
    } cases[] = {
        {1, 1, 0, 1}, {4, 4, 30, 34}, {5, 5, 250, 255}, {9, 9, 240, 249}, {10, 0, 250, 250}, {10, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, delay " << c.delay);
        EXPECT_EQ(lockTimeDigit(c.seconds), c.digit);
        EXPECT_EQ(lockTimeOfDigit(c.digit), c.seconds);
        EXPECT_EQ(lockAndDelayByte({c.seconds, c.delay}), c.byte);
        const LockAndDelay read = lockAndDelayOfByte(c.byte);
        EXPECT_EQ(read.lockTime, c.seconds);
        EXPECT_EQ(read.delay, c.delay);
    }
    EXPECT_EQ(lockTimeDigits().minimum, 0);
    EXPECT_EQ(lockTimeDigits().maximum, 9);
}

TEST(RowEditRules, ARangeIsKeptInOrderAfterEitherEndIsPicked)
{
    using E = RangeEnd;
    using H = RangePullIn;
    const struct {
        ValueRange before;
        E picked;
        H how;
        ValueRange after;
    } cases[] = {
        {{200, 100}, E::From, H::OtherFollows, {200, 200}}, // "to" follows the new "from"
        {{200, 100}, E::To, H::OtherFollows, {100, 100}},   // "from" follows the new "to"
        {{200, 100}, E::From, H::PickYields, {100, 100}},   // the picked "from" is pulled back
        {{200, 100}, E::To, H::PickYields, {200, 200}},     // the picked "to" is pulled up
        {{5, 5}, E::From, H::OtherFollows, {5, 5}},
        {{5, 9}, E::To, H::PickYields, {5, 9}},             // in order: nothing moves
        {{0, 99}, E::From, H::OtherFollows, {0, 99}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before.from << "-" << c.before.to << " picked "
                                        << (c.picked == E::From ? "from" : "to")
                                        << (c.how == H::OtherFollows ? ", other follows" : ", pick yields"));
        const ValueRange kept = keepRangeInOrder(c.before, c.picked, c.how);
        EXPECT_EQ(kept.from, c.after.from);
        EXPECT_EQ(kept.to, c.after.to);
    }
}

TEST(RowEditRules, TheParametersPageFocusesTheFieldOfTheGridsCurrentRow)
{
    using P = ParameterRow;
    const std::pair<int, P> cases[] = {
        {1, P::AddressFrom}, {2, P::AddressTo}, {3, P::Shift}, {4, P::LockTime}, {5, P::Delay},
        {6, P::InstallerPassword}, {7, P::AdminCode},
        // the title row and the rows without a field of their own on the page
        {0, P::AddressFrom}, {8, P::AddressFrom}, {11, P::AddressFrom}, {12, P::AddressFrom}, {-1, P::AddressFrom},
    };
    for (const auto& [gridRow, field] : cases)
        EXPECT_EQ(parametersFirstFocus(gridRow), field) << "grid row " << gridRow;
}

// What each page reads from the settings is what its Accept writes back, with the digit
// fields padded and the direction kept as option 6.
TEST(RowEditRules, EachPageReadsAndWritesTheSettings)
{
    SettingsModel model(kEnglish);
    ParametersEdit edit = parametersOf(model);
    EXPECT_EQ(edit.addressFrom, 1);
    EXPECT_EQ(edit.addressTo, 255);
    EXPECT_EQ(edit.lockTime, 4);
    EXPECT_EQ(edit.installerPassword, "7310");
    EXPECT_FALSE(edit.adminCodeOn);
    EXPECT_EQ(edit.adminCodeText, "000000");
    EXPECT_EQ(edit.direction, ShiftDirection::Minus);

    edit.direction = ShiftDirection::Plus;
    edit.addressFrom = 10;
    edit.addressTo = 200;
    edit.shift = 5;
    edit.lockTime = 10;
    edit.delay = 250;
    edit.installerPassword = "12";
    edit.adminCodeOn = true;
    edit.adminCodeText = "345";
    edit.serviceMonths = 12;
    edit.extraFrom = 3;
    edit.extraTo = 9;
    edit.centralLanguage = CentralLanguage::Second;
    applyParameters(model, edit);
    EXPECT_EQ(model.parameter(ParameterRow::LockTime), "10");
    EXPECT_EQ(model.parameter(ParameterRow::Delay), "250");
    EXPECT_EQ(model.parameter(ParameterRow::InstallerPassword), "0012");
    EXPECT_EQ(model.adminCode(), std::optional<QString>("000345"));
    EXPECT_TRUE(model.option(6));
    const ParametersEdit read = parametersOf(model);
    EXPECT_EQ(read.direction, ShiftDirection::Plus);
    EXPECT_EQ(read.addressFrom, 10);
    EXPECT_EQ(read.addressTo, 200);
    EXPECT_EQ(read.shift, 5);
    EXPECT_EQ(read.lockTime, 10);
    EXPECT_EQ(read.serviceMonths, 12);
    EXPECT_EQ(read.extraFrom, 3);
    EXPECT_EQ(read.extraTo, 9);
    EXPECT_EQ(read.centralLanguage, CentralLanguage::Second);
    EXPECT_TRUE(read.adminCodeOn);
    EXPECT_EQ(read.adminCodeText, "000345");
    edit.adminCodeOn = false; // unticked: no code, whatever the edit holds
    edit.direction = ShiftDirection::Minus;
    applyParameters(model, edit);
    EXPECT_FALSE(model.adminCode().has_value());
    EXPECT_FALSE(model.option(6));

    applyCode(model, 7, "5");
    EXPECT_EQ(model.code(7), "0005");
    const HotelZoneValues zone = {10, 20, 3, 25, 4, 30, 5};
    applyHotelZone(model, 2, zone);
    EXPECT_EQ(hotelZoneOf(model, 2), zone);
    EXPECT_EQ(model.hotelValue(2, 7), 5);

    // Every apartment starts with the defaults the change for all apartments offers first;
    // that change writes only the ticked columns.
    applyRinging(model, 3, {1, 2, 1, 0});
    applyRingingToAll(model, {false, true, false, true}, {7, 4, 1, 0});
    const auto ringingOf = [&model](int apartment) {
        RingingValues values{};
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = model.ringingValue(apartment, static_cast<RingingColumn>(i));
        return values;
    };
    EXPECT_EQ(ringingOf(3), (RingingValues{1, 4, 1, 0}));
    for (const int apartment : {1, 255})
        EXPECT_EQ(ringingOf(apartment), (RingingValues{kRingingDefaults[0], 4, kRingingDefaults[2], 0})) << apartment;
    model.D1_Wyczysc_Zakladki(false, true, false); // clearing the ringing tab
    EXPECT_EQ(ringingOf(3), kRingingDefaults);
}

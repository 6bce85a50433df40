/*
 * Holds the checks that the row edit dialogs apply before a change reaches the SettingsModel. Each
 * check returns an EditRefusal, and refusalMessageRow maps that refusal to a message row. An edit
 * flows from the model through parametersOf or hotelZoneOf into a plain struct, is checked, and is
 * written back by the apply functions, which zero-pad digit texts. keypadNumbers works out which
 * keypad numbers an address range and shift give. lockTimeAndDelayInterlock resolves a clash
 * between lock time and delay by moving the list the user did not change.
 */
#include "editor/row_edit_rules.h"

#include "image/image_layout.h"

#include <algorithm>

namespace velx {

namespace {
constexpr int kHighestKeypadNumber = 999;
constexpr int kHighestAddress = 255;
constexpr int kLongestDelay = 250;
constexpr int kShortestLongLock = 6; // lock times from here on need a shorter delay
}

int refusalMessageRow(EditRefusal refusal)
{
    // The returned numbers are message rows; None maps to 0, meaning there is no message.
    switch (refusal) {
    case EditRefusal::None: return 0;
    case EditRefusal::ExtraNumberInZone: return 571;
    case EditRefusal::ExtraAddress1Missing: return 572;
    case EditRefusal::ExtraAddress2Missing: return 573;
    case EditRefusal::NoKeypadNumbers: return 660;
    case EditRefusal::AdminCodePrefix: return 661;
    case EditRefusal::LockTimeTooLong: return 662;
    case EditRefusal::DelayTooLong: return 663;
    }
    // Reached only for a value outside the listed enumerators.
    return 0;
}

EditRefusal checkHotelZone(const HotelZoneValues& zone)
{
    // The indices are hotel fields 1..7 minus one; index 2, the shift, is not checked here.
    const int from = zone[0], to = zone[1];
    const int number1 = zone[3], address1 = zone[4], number2 = zone[5], address2 = zone[6];
    const auto inZone = [&](int number) { return number >= from && number <= to; };
    // A number in the zone is reported before a missing address. Example: from 10, to 20, number1
    // 15 gives ExtraNumberInZone even when address1 is 0. A number of 0 counts as in the zone when
    // from is 0.
    if (inZone(number1) || inZone(number2))
        return EditRefusal::ExtraNumberInZone;
    // A number of 0 needs no address.
    if (number1 != 0 && address1 == 0)
        return EditRefusal::ExtraAddress1Missing;
    if (number2 != 0 && address2 == 0)
        return EditRefusal::ExtraAddress2Missing;
    return EditRefusal::None;
}

KeypadNumbers keypadNumbers(ShiftDirection direction, int addressFrom, int addressTo, int shift)
{
    KeypadNumbers result;
    result.addressFrom = addressFrom;
    result.addressTo = addressTo;
    if (direction == ShiftDirection::Plus) {
        // number = address - shift must stay at 1 or more
        if (shift >= kHighestAddress) {
            // With a shift of 255 or more, no address leaves a number of 1 or more, so both range
            // ends are disabled.
            result.none = true;
            result.fromEnabled = result.toEnabled = false;
        } else if (addressTo < shift + 1) {
            // Example: shift 100 and addressTo 90 give numbers at or below 0, so only the From end
            // is disabled.
            result.none = true;
            result.fromEnabled = false;
        } else {
            // Example: from 50, to 200, shift 100: addressFrom is raised to 101, and the numbers
            // run from 1 to 100.
            result.addressFrom = std::max(addressFrom, shift + 1);
            result.firstNumber = result.addressFrom - shift;
            result.lastNumber = result.addressTo - shift;
        }
        return result;
    }
    // number = address + shift must stay at 999 or less
    const int highestAddress = kHighestKeypadNumber - shift;
    // Example: shift 900 makes 99 the highest address. From 10 to 200 is clipped to 10..99, giving
    // numbers 910..999. A From above 99 gives no numbers, and the To end is disabled.
    if (highestAddress < addressFrom) {
        result.none = true;
        result.toEnabled = false;
    } else {
        result.addressTo = std::min(addressTo, highestAddress);
        result.firstNumber = result.addressFrom + shift;
        result.lastNumber = result.addressTo + shift;
    }
    return result;
}

bool lockTimeAndDelayConflict(int lockTime, int delay)
{
    // 10 s is stored as 0 and always fits.
    const int unitsDigit = lockTime % 10;
    // lockTime % 10 turns 10 into 0, below the threshold. Example: lock time 7 with delay 250
    // clash, while 10 with 250 do not.
    return delay >= kLongestDelay && unitsDigit >= kShortestLongLock;
}

EditRefusal lockTimeAndDelayInterlock(ChangedList changed, int& lockTime, int& delay)
{
    if (!lockTimeAndDelayConflict(lockTime, delay))
        return EditRefusal::None;
    // The list the user did not change is moved: a new lock time pulls the delay down, and a new
    // delay pulls the lock time down. The refusal says which message to show.
    if (changed == ChangedList::LockTime) {
        delay = kLongestDelayWithLongLock;
        return EditRefusal::LockTimeTooLong;
    }
    lockTime = kLongestLockWithLongestDelay;
    return EditRefusal::DelayTooLong;
}

EditRefusal checkAdminCode(const QString& digits)
{
    // The prefix is checked on the text as entered, before zero padding.
    return digits.startsWith(QLatin1String(kReservedAdminPrefix)) ? EditRefusal::AdminCodePrefix : EditRefusal::None;
}

EditRefusal checkParameters(const ParametersEdit& edit)
{
    // The checks run in order, and the first refusal wins.
    if (keypadNumbers(edit.direction, edit.addressFrom, edit.addressTo, edit.shift).none)
        return EditRefusal::NoKeypadNumbers;
    // The admin code text is checked whether or not the code is switched on.
    if (const EditRefusal admin = checkAdminCode(edit.adminCodeText); admin != EditRefusal::None)
        return admin;
    // A clash here is always reported as LockTimeTooLong.
    if (lockTimeAndDelayConflict(edit.lockTime, edit.delay))
        return EditRefusal::LockTimeTooLong;
    return EditRefusal::None;
}

ValueRange keepRangeInOrder(ValueRange range, RangeEnd picked, RangePullIn how)
{
    if (range.from <= range.to)
        return range;
    // Example with from 30 and to 20: picking From with OtherFollows sets to to 30. Picking To
    // with OtherFollows sets from to 20.
    const bool moveTo = (picked == RangeEnd::From) == (how == RangePullIn::OtherFollows);
    if (moveTo)
        range.to = range.from;
    else
        range.from = range.to;
    return range;
}

ParametersEdit parametersOf(const SettingsModel& model)
{
    const auto number = [&model](ParameterRow row) { return model.parameter(row).toInt(); };
    ParametersEdit edit;
    // Option 6 switched on means Plus; applyParameters writes it back as list value 1 or 0.
    edit.direction = model.option(6) ? ShiftDirection::Plus : ShiftDirection::Minus;
    edit.addressFrom = number(ParameterRow::AddressFrom);
    edit.addressTo = number(ParameterRow::AddressTo);
    edit.shift = number(ParameterRow::Shift);
    edit.lockTime = number(ParameterRow::LockTime);
    edit.delay = number(ParameterRow::Delay);
    edit.installerPassword = model.parameter(ParameterRow::InstallerPassword);
    const auto admin = model.adminCode();
    edit.adminCodeOn = admin.has_value();
    // Without an admin code the text becomes kAdminCodeDigits zeros, so the field still holds a
    // full-width value.
    edit.adminCodeText = admin.value_or(QString(kAdminCodeDigits, QLatin1Char('0')));
    edit.serviceMonths = number(ParameterRow::ServiceMonths);
    edit.extraFrom = number(ParameterRow::ExtraRangeFrom);
    edit.extraTo = number(ParameterRow::ExtraRangeTo);
    edit.centralLanguage = model.centralLanguage();
    return edit;
}

void applyParameters(SettingsModel& model, const ParametersEdit& edit)
{
    const auto set = [&model](ParameterRow row, int value) { model.setParameter(row, QString::number(value)); };
    set(ParameterRow::AddressFrom, edit.addressFrom);
    set(ParameterRow::AddressTo, edit.addressTo);
    set(ParameterRow::Shift, edit.shift);
    set(ParameterRow::LockTime, edit.lockTime);
    set(ParameterRow::Delay, edit.delay);
    model.setParameter(ParameterRow::InstallerPassword, zeroPadded(edit.installerPassword, kInstallerPasswordDigits));
    model.setAdminCode(edit.adminCodeOn ? std::optional<QString>(zeroPadded(edit.adminCodeText, kAdminCodeDigits))
                                        : std::nullopt);
    set(ParameterRow::ServiceMonths, edit.serviceMonths);
    set(ParameterRow::ExtraRangeFrom, edit.extraFrom);
    set(ParameterRow::ExtraRangeTo, edit.extraTo);
    model.setCentralLanguage(edit.centralLanguage);
    // The shift's direction is option 6 of the first tab.
    model.setListValue(optionList(6), edit.direction == ShiftDirection::Plus ? 1 : 0);
}

HotelZoneValues hotelZoneOf(const SettingsModel& model, int zone)
{
    HotelZoneValues values{};
    // The model numbers hotel fields from 1, and the array is indexed from 0.
    for (int f = 1; f <= static_cast<int>(values.size()); ++f)
        values[static_cast<std::size_t>(f - 1)] = model.hotelValue(zone, f);
    return values;
}

void applyHotelZone(SettingsModel& model, int zone, const HotelZoneValues& values)
{
    for (int f = 1; f <= static_cast<int>(values.size()); ++f)
        model.setHotelValue(zone, f, values[static_cast<std::size_t>(f - 1)]);
}

void applyCode(SettingsModel& model, int apartment, const QString& digits)
{
    model.setCode(apartment, zeroPadded(digits, kCodeDigits));
}

void applyRinging(SettingsModel& model, int apartment, const RingingValues& values)
{
    // Index i is taken as the RingingColumn value.
    for (std::size_t i = 0; i < values.size(); ++i)
        model.setRingingValue(apartment, static_cast<RingingColumn>(i), values[i]);
}

void applyRingingToAll(SettingsModel& model, const std::array<bool, 4>& columns, const RingingValues& values)
{
    // Apartments run from 1 to kApartmentCount. Only the flagged columns are overwritten; every
    // other column keeps each apartment's own value.
    for (int n = 1; n <= layout::kApartmentCount; ++n)
        for (std::size_t i = 0; i < values.size(); ++i)
            if (columns[i])
                model.setRingingValue(n, static_cast<RingingColumn>(i), values[i]);
}

ParameterRow parametersFirstFocus(int gridRow)
{
    // The rows the page has a field of its own for, in the grid's order.
    constexpr ParameterRow kFocused[] = {ParameterRow::AddressFrom, ParameterRow::AddressTo,
                                         ParameterRow::Shift,       ParameterRow::LockTime,
                                         ParameterRow::Delay,       ParameterRow::InstallerPassword,
                                         ParameterRow::AdminCode};
    // The grid row is compared with the enum's integer value. Any other row, ServiceMonths for
    // example, falls back to AddressFrom.
    for (const ParameterRow row : kFocused)
        if (static_cast<int>(row) == gridRow)
            return row;
    return ParameterRow::AddressFrom;
}

QString zeroPadded(const QString& digits, int width)
{
    // The digits are padded on the left without truncation: "7" at width 4 gives "0007", while
    // "12345" stays as it is.
    return digits.rightJustified(width, QLatin1Char('0'));
}

} // namespace velx

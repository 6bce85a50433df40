#include "editor/row_edit_rules.h"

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
    return 0;
}

EditRefusal checkHotelZone(const HotelZoneValues& zone)
{
    const int from = zone[0], to = zone[1];
    const int number1 = zone[3], address1 = zone[4], number2 = zone[5], address2 = zone[6];
    const auto inZone = [&](int number) { return number >= from && number <= to; };
    if (inZone(number1) || inZone(number2))
        return EditRefusal::ExtraNumberInZone;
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
            result.none = true;
            result.fromEnabled = result.toEnabled = false;
        } else if (addressTo < shift + 1) {
            result.none = true;
            result.fromEnabled = false;
        } else {
            result.addressFrom = std::max(addressFrom, shift + 1);
            result.firstNumber = result.addressFrom - shift;
            result.lastNumber = result.addressTo - shift;
        }
        return result;
    }
    // number = address + shift must stay at 999 or less
    const int highestAddress = kHighestKeypadNumber - shift;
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
    return delay >= kLongestDelay && unitsDigit >= kShortestLongLock;
}

EditRefusal lockTimeAndDelayInterlock(ChangedList changed, int& lockTime, int& delay)
{
    if (!lockTimeAndDelayConflict(lockTime, delay))
        return EditRefusal::None;
    if (changed == ChangedList::LockTime) {
        delay = kLongestDelayWithLongLock;
        return EditRefusal::LockTimeTooLong;
    }
    lockTime = kLongestLockWithLongestDelay;
    return EditRefusal::DelayTooLong;
}

EditRefusal checkAdminCode(const QString& digits)
{
    return digits.startsWith(QLatin1String(kReservedAdminPrefix)) ? EditRefusal::AdminCodePrefix : EditRefusal::None;
}

EditRefusal checkParameters(const ParametersEdit& edit)
{
    if (keypadNumbers(edit.direction, edit.addressFrom, edit.addressTo, edit.shift).none)
        return EditRefusal::NoKeypadNumbers;
    if (const EditRefusal admin = checkAdminCode(edit.adminCodeText); admin != EditRefusal::None)
        return admin;
    if (lockTimeAndDelayConflict(edit.lockTime, edit.delay))
        return EditRefusal::LockTimeTooLong;
    return EditRefusal::None;
}

QString zeroPadded(const QString& digits, int width)
{
    return digits.rightJustified(width, QLatin1Char('0'));
}

} // namespace velx

/*
 * Holds the editor's settings in the form the editor shows them and converts them to and from the
 * unit's configuration image. The model keeps four-digit code strings, hotel zone bytes, parameter
 * texts, list values, a ringing grid and intro lines. D1_Dane_Podstawowe_z_Tablicy_do_StringGridow
 * reads an image into these members, and D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy writes them
 * back at the current layout. applyVersionRules sets the option captions that decide which options
 * are enabled. selectListItem couples option 2 and the additional input. The grid-text methods map
 * each grid cell to an apartment, zone or parameter row.
 */
#include "editor/settings_model.h"

#include "common/central_versions.h"
#include "common/number_helpers.h"
#include "texts/char_conversion.h"
#include "ui_language/interface_strings.h" // language numbers only (kSlovak)

#include <algorithm>

namespace velx {

namespace {

// Interface-string rows the model shows.
namespace row {
// Option lists show their items as rows firstRow + i, so item 0 is row 179 and item 1 is row 180.
constexpr int kNo = 179;                        // options: 179 "No", 180 "Yes"
// Indexed by extra number minus one. listInfo picks the entry with index(list) / 6.
constexpr int kExtraNumberNo[2] = {151, 161};   // auto-opening: No, then Yes on the next row
constexpr int kParametersTitle = 200, kValueTitle = 201;
// Indexed by ParameterRow, so slot 0 is unused. For the service-months row, parameterTitleRow
// chooses between 209 and 210 instead of reading this table.
constexpr int kParameterTitles[kParameterRowCount + 1] = {0, 202, 203, 204, 205, 206, 207, 208, 209, 211, 212, 213};
constexpr int kMonthsToService = 209, kServiceOff = 210;
// hotelGridText shows column c under row kHotelTitles + c - 1.
constexpr int kHotelTitles = 132;               // 132..138, fields 1..7
// ringingGridText repeats these four titles for each apartment's group of four columns.
constexpr int kRingingTitles = 300;             // 300..303: RN, RT, L-s, OpI
constexpr int kOpening = 166, kRingingToLocal = 167, kDelayedOpening = 168;
// Captions of the options that are the same for every central version (0: set per version).
constexpr int kOptionCaptions[17] = {0, 171, 0, 0, 174, 175, 176, 177, 178, 182, 183, 184, 185, 186, 187, 0, 0};
constexpr int kPrimaryCentral = 169, kDelayOpeningOfInput = 172;
constexpr int kWorkWithModule = 173, kThreeDigitsHotel = 164;
constexpr int kReverseDoorStrike = 188, kMultimaster = 190;
} // namespace row


// A list's enum value is also its slot in lists_.
int index(SettingsList list) { return static_cast<int>(list); }

bool isOption(SettingsList list)
{
    return list >= SettingsList::Option1 && list <= SettingsList::Option16;
}

// For example, Option1 gives 1 and Option16 gives 16. This relies on the option lists being
// consecutive in the enum.
int optionNumber(SettingsList list) { return index(list) - index(SettingsList::Option1) + 1; }

// How a list labels its items: item i shows the number i + numberOffset, or, for lists of
// interface strings, the text of row firstRow + i. Sizes and offsets come from the field limits.
struct ListInfo {
    int itemCount;
    int numberOffset = 0;
    int firstRow = -1;
};

// Item count and number offset both come from the field's limits. A list whose offered minimum is
// 1 therefore shows "1" for item 0. Only auto-open and option lists show interface strings.
ListInfo listInfo(SettingsList list)
{
    const FieldLimits& limits = fieldLimits(listField(list));
    // firstRow keeps its default of -1, so the list shows numbers unless a branch below sets a
    // row.
    ListInfo info{limits.listSize(), limits.offered.minimum};
    // Each extra number has six lists. Index 5 (first auto-open) divides to 0 and index 11 (second
    // auto-open) divides to 1.
    if (list == SettingsList::ExtraNumber1AutoOpen || list == SettingsList::ExtraNumber2AutoOpen)
        info.firstRow = row::kExtraNumberNo[index(list) / 6];
    else if (isOption(list))
        info.firstRow = row::kNo;
    return info;
}

// An administrator code byte: its two BCD digits, or nothing when a nibble is above 9.
std::optional<QString> bcdText(int byte)
{
    // For example, byte 0x42 gives "42". Byte 0x7F has a low nibble of 15, so it gives nothing.
    const int high = byte >> 4;
    const int low = byte & 0xF;
    if (high > 9 || low > 9)
        return std::nullopt;
    return QString(QChar(u'0' + high)) + QChar(u'0' + low);
}

// 1..4 digits padded to four, or nothing.
std::optional<QString> fourDigits(const QString& digits)
{
    // Empty text and texts of more than four characters are rejected, as is any non-digit
    // character below.
    if (digits.isEmpty() || digits.size() > 4)
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    // For example, "7" becomes "0007" and "427" becomes "0427".
    return digits.rightJustified(4, u'0');
}

int twoDigitsAt(const QString& text, int position) { return twoDigitPairByte(text, position); }

QString numberText(int value) { return QString::number(value); }

} // namespace

// Options 1..16 map to the consecutive enum values starting at Option1.
SettingsList optionList(int option)
{
    Q_ASSERT(option >= 1 && option <= 16);
    return static_cast<SettingsList>(index(SettingsList::Option1) + option - 1);
}

SettingsList extraNumberList(int extraNumber, ExtraNumberField field)
{
    Q_ASSERT(extraNumber == 1 || extraNumber == 2);
    // Each extra number has six lists: the first number uses enum values 0..5 and the second uses
    // 6..11, with the field as the offset.
    return static_cast<SettingsList>((extraNumber - 1) * 6 + static_cast<int>(field));
}

Field listField(SettingsList list)
{
    // The first twelve lists are extra-number lists. Their position within the group of six picks
    // the field, which needs the six extra-number Field values to follow Field::ExtraNumber in the
    // same order.
    if (list <= SettingsList::ExtraNumber2AutoOpen)
        return static_cast<Field>(static_cast<int>(Field::ExtraNumber) + index(list) % 6);
    if (isOption(list))
        return Field::Option;
    switch (list) {
    case SettingsList::AdditionalInput: return Field::AdditionalInput;
    case SettingsList::Module1Function:
    case SettingsList::Module2Function: return Field::ModuleFunction;
    case SettingsList::InputP1:
    case SettingsList::InputP2: return Field::PortInput;
    // Every list not named above maps to PortOutput, including OutputP1 and OutputP2.
    default: return Field::PortOutput;
    }
}

// ---- Construction, language, version --------------------------------------------------

SettingsModel::SettingsModel(int language, const CodeSourceTable& codeSource)
    : language_(language), codeSource_(codeSource)
{
    // Captions start at kNoCaption, so the first applyVersionRules call during clearing sees each
    // real caption as a change and starts that option at No.
    optionCaptionRows_.fill(kNoCaption);
    optionEnabled_.fill(true);
    // Clears the first tab and the ringing grid. The first tab's clearing also loads code table 0
    // and applies the default central version.
    D1_Wyczysc_Zakladki(true, true, false);
}

bool SettingsModel::applyVersionRules(int centralVersionCode)
{
    // An unknown version code returns false before anything is changed.
    const CentralVersion* version = findCentralVersion(centralVersionCode);
    if (!version)
        return false;
    const int code = version->code; // 157 and 167 count as 155 and 161

    // The second module's defaults are set on a change to a generation that has one (its
    // option captions differ from every other's), so that applying it again keeps the
    // user's values.
    const bool hadSecondModuleCaptions = optionCaptionRows_[3] == row::kThreeDigitsHotel
                                         && optionCaptionRows_[15] == row::kReverseDoorStrike
                                         && optionCaptionRows_[16] == row::kMultimaster;
    // A version without a second module forces that module's function and output to 0 each time it
    // is applied.
    if (!version->hasSecondModule) {
        setListValue(SettingsList::Module2Function, 0);
        setListValue(SettingsList::OutputP2, 0);
    } else if (!hadSecondModuleCaptions) {
        setListValue(SettingsList::Module2Function, 2);
        setListValue(SettingsList::OutputP2, 1);
        setListValue(SettingsList::Option16, 0);
    }

    // Captions that are the same for every version are set first. setOptionCaption resets an
    // option's value only when its caption row actually changes.
    for (int k = 1; k <= 16; ++k) {
        if (row::kOptionCaptions[k] != 0)
            setOptionCaption(k, row::kOptionCaptions[k]);
    }
    setOptionCaption(2, version->delaysInput ? row::kDelayOpeningOfInput : row::kPrimaryCentral);
    setOptionCaption(3, version->hasThreeDigitHotel ? row::kThreeDigitsHotel : row::kWorkWithModule);
    // Option 3's value is set each time, unlike the other options: 0 when the version has
    // three-digit hotel numbers, 1 otherwise.
    setListValue(SettingsList::Option3, version->hasThreeDigitHotel ? 0 : 1);
    // kNoCaption disables options 15 and 16 and clears them for versions that lack those features.
    setOptionCaption(15, version->reversesDoorStrike ? row::kReverseDoorStrike : kNoCaption);
    setOptionCaption(16, version->hasMultimaster ? row::kMultimaster : kNoCaption);

    // Stores the resolved code. delaysInput looks the version up again from this value.
    centralVersion_ = code;
    return true;
}

// option is 1..16 and indexes optionCaptionRows_ and optionEnabled_ directly, so slot 0 is unused.
void SettingsModel::setOptionCaption(int option, int captionRow)
{
    // A caption taken from another row means another meaning of the bit: it starts at No.
    // Rows, not texts, are compared, so a change of language alone keeps the value.
    if (optionCaptionRows_[option] != captionRow)
        setListValue(optionList(option), 0);
    optionCaptionRows_[option] = captionRow;
    // An option without a caption becomes disabled. The next line then forces its value to 0 even
    // if its caption row did not change.
    optionEnabled_[option] = captionRow != kNoCaption;
    if (!optionEnabled_[option])
        setListValue(optionList(option), 0);
}

// ---- Clearing ----------------------------------------------------------------------------

void SettingsModel::D1_Wyczysc_Zakladki(bool tab1, bool tab2, bool /*texts: display-texts tab*/)
{
    // The third flag is accepted but has no effect here.
    if (tab1)
        clearFirstTab();
    if (tab2)
        clearRingingGrid();
}

void SettingsModel::clearFirstTab()
{
    introLines_[1] = language_ == kSlovak ? QStringLiteral(" AUDIO") : QStringLiteral("   orb");
    for (int line = 2; line <= layout::kIntroLineCount; ++line)
        introLines_[line].clear();
    // Loads code table 0, which sets the code table number and every apartment code.
    D1_odswierz_tabele_kodow();
    // The option values and extra defaults written below come after the version rules, so they
    // replace whatever those rules set, including option 3.
    applyVersionRules(kDefaultCentralVersionCode);
    description_.clear();
    for (auto& zone : hotel_)
        zone.fill(0);

    // Indexed by ParameterRow. Slot 0 is unused, and the empty slots belong to the administrator
    // code and central language, which are held in adminCode_ and centralLanguage_ instead.
    const QString defaults[kParameterRowCount + 1] = {
        {}, QStringLiteral("1"), QStringLiteral("255"), QStringLiteral("0"), QStringLiteral("4"),
        QStringLiteral("0"), QStringLiteral("7310"), QString(), QStringLiteral("50"),
        QStringLiteral("1"), QStringLiteral("255"), QString()};
    std::copy(std::begin(defaults), std::end(defaults), parameters_.begin());
    // After clearing there is no administrator code; parameterCell shows the "none" word for it.
    adminCode_.reset();
    centralLanguage_ = CentralLanguage::Basic;

    setListValue(SettingsList::AdditionalInput, 0);
    for (int k = 1; k <= 16; ++k)
        setListValue(optionList(k), k == 8 ? 1 : 0);
    for (int extra = 1; extra <= 2; ++extra) {
        setListValue(extraNumberList(extra, ExtraNumberField::Number), 0);
        setListValue(extraNumberList(extra, ExtraNumberField::Address), 0);
        setListValue(extraNumberList(extra, ExtraNumberField::Tone), 2);
        setListValue(extraNumberList(extra, ExtraNumberField::Rings), 2);
        setListValue(extraNumberList(extra, ExtraNumberField::Volume), 1);
        setListValue(extraNumberList(extra, ExtraNumberField::AutoOpen), 0);
    }
    setListValue(SettingsList::InputP1, 0);
    setListValue(SettingsList::InputP2, 0);
    setListValue(SettingsList::OutputP1, 0);
    setListValue(SettingsList::OutputP2, 1);
    setListValue(SettingsList::Module1Function, 0);
    setListValue(SettingsList::Module2Function, 2);
}

void SettingsModel::clearRingingGrid()
{
    // Apartments are numbered 1..kApartmentCount, so ringing_ slot 0 is not touched.
    for (int n = 1; n <= layout::kApartmentCount; ++n)
        ringing_[n] = kRingingDefaults;
}

// ---- Image to model ----------------------------------------------------------------------

void SettingsModel::D1_Dane_Podstawowe_z_Tablicy_do_StringGridow(const ConfigImage& image, int tableVersion)
{
    // Image layouts are chosen by this normalised version. Only table version 52 has its own
    // branches below.
    const int version = tableVersionOf(tableVersion);

    // The code table number sits in code slot 0, and apartment n's code sits in slot n.
    codeTableNumber_ = fourDigitsFromPairs(image.byte(layout::kCodeSlots), image.byte(layout::kCodeSlots + 1));
    for (int n = 1; n <= layout::kApartmentCount; ++n) {
        // Each slot holds two bytes of digit pairs at kCodeSlots + n * kCodeSlotSize.
        const int slot = layout::kCodeSlots + n * layout::kCodeSlotSize;
        codes_[n] = fourDigitsFromPairs(image.byte(slot), image.byte(slot + 1));
    }

    for (int zone = 0; zone < layout::kHotelZoneCount; ++zone) {
        for (int field = 1; field <= layout::kHotelZoneFields; ++field)
            hotel_[zone][field - 1] = image.byte(layout::kHotelZones + layout::kHotelZoneSize * zone + field - 1);
    }

    readParameters(image, version);
    readLists(image, version);
    readRinging(image, version);

    for (int line = 1; line <= layout::kIntroLineCount; ++line) {
        // Each intro line is a fixed run of kIntroLineLength bytes at its own offset.
        const auto bytes = image.bytes().subspan(layout::kIntroLines[line - 1], kIntroLineLength);
        introLines_[line] = introLineFromDevice(QByteArrayView(bytes.data(), bytes.size()));
    }
    if (version == kTableVersion52) {
        // Old files keep intro line 1 as a counted Windows-1250 text in the intro slot.
        const auto slot = image.introSlot();
        // slot[0] holds the length. It is capped at kTextCharacters so that a larger count cannot
        // read past the text.
        const int length = std::min<int>(slot[0], layout::kTextCharacters);
        // The line is kept as the unit's display will hold it (six characters of its set), as
        // every other intro line is: saving and opening it again then gives the same line.
        const QString text = filterIntroLine(decodeWindows1250(QByteArrayView(slot.data() + 1, length)));
        introLines_[1] = introLineFromDevice(introLineToDevice(text));
    }
}

void SettingsModel::readParameters(const ConfigImage& image, int version)
{
    // Writes a parameter's text into its ParameterRow slot.
    auto set = [this](ParameterRow r, const QString& value) { parameters_[static_cast<int>(r)] = value; };

    set(ParameterRow::AddressFrom, numberText(image.byte(layout::kAddressFrom)));
    set(ParameterRow::AddressTo, numberText(image.byte(layout::kAddressTo)));
    set(ParameterRow::Shift, numberText(image.bigEndian16(layout::kShift)));
    // One byte holds both the lock time and the delay; the helper splits it into the two values.
    const LockAndDelay lockAndDelay = lockAndDelayOfByte(image.byte(layout::kLockAndDelay));
    set(ParameterRow::LockTime, numberText(lockAndDelay.lockTime));
    set(ParameterRow::Delay, numberText(lockAndDelay.delay));
    set(ParameterRow::InstallerPassword, fourDigitsFromPairs(image.byte(layout::kInstallerPassword),
                                                             image.byte(layout::kInstallerPassword + 1)));

    // Each byte is a BCD digit pair; one byte that is not (7F 7F 7F marks "no code") makes
    // the whole code "none".
    adminCode_ = QString();
    // The loop condition checks adminCode_, so reading stops at the first byte that is not a digit
    // pair and the code stays "none".
    for (int i = 0; i < layout::kAdminCodeSize && adminCode_; ++i) {
        if (const auto digits = bcdText(image.byte(layout::kAdminCode + i)))
            *adminCode_ += *digits;
        else
            adminCode_.reset();
    }

    // Version 52 images do not store these parameters. They get the defaults shown below, and the
    // early return skips reading their offsets.
    if (version == kTableVersion52) {
        set(ParameterRow::ServiceMonths, numberText(layout::kServiceOff));
        set(ParameterRow::ExtraRangeFrom, QStringLiteral("1"));
        set(ParameterRow::ExtraRangeTo, QStringLiteral("255"));
        centralLanguage_ = CentralLanguage::Basic;
        return;
    }
    set(ParameterRow::ServiceMonths, numberText(image.byte(layout::kServiceMonths)));
    set(ParameterRow::ExtraRangeFrom, numberText(image.byte(layout::kExtraRangeFrom)));
    set(ParameterRow::ExtraRangeTo, numberText(image.byte(layout::kExtraRangeTo)));
    // Any byte other than kLanguageSecond reads as the basic language.
    centralLanguage_ = image.byte(layout::kCentralLanguage) == layout::kLanguageSecond ? CentralLanguage::Second
                                                                                      : CentralLanguage::Basic;
}

void SettingsModel::readLists(const ConfigImage& image, int version)
{
    const bool v52 = version == kTableVersion52;

    // setListValue raises negative values to 0; larger values are kept as they are.
    setListValue(SettingsList::AdditionalInput, image.byte(layout::kAdditionalInput));
    // Option k is bit k - 1 of its options byte, matching how writeLists packs it.
    for (int k = 1; k <= 8; ++k)
        setListValue(optionList(k), image.bits({layout::kOptions1To8, k - 1, k - 1}));
    for (int k = 9; k <= 16; ++k)
        setListValue(optionList(k), image.bits({layout::kOptions9To16, k - 9, k - 9}));

    for (int extra = 1; extra <= 2; ++extra) {
        const auto& f = layout::kExtraNumber[extra - 1];
        auto set = [&](ExtraNumberField field, int value) { setListValue(extraNumberList(extra, field), value); };
        set(ExtraNumberField::Number, image.littleEndian16(f.number));
        set(ExtraNumberField::Address, image.byte(f.address));
        set(ExtraNumberField::Tone, image.bits(f.tone));
        set(ExtraNumberField::Rings, image.bits(f.rings));
        // In version 52 images only a stored volume of 3 reads as 1, and auto-opening does not
        // exist, so it reads as 0.
        if (v52) {
            set(ExtraNumberField::Volume, image.bits(layout::kVolumeLayout52[extra - 1]) == 3 ? 1 : 0);
            set(ExtraNumberField::AutoOpen, 0);
        } else {
            set(ExtraNumberField::Volume, image.bits(f.volume));
            set(ExtraNumberField::AutoOpen, image.bits(f.autoOpen));
        }
    }

    // Version 52 keeps the ports and module functions at different offsets.
    if (v52) {
        setListValue(SettingsList::InputP1, image.byte(layout::kInputP1Layout52));
        setListValue(SettingsList::InputP2, image.byte(layout::kInputP2Layout52));
        setListValue(SettingsList::OutputP1, image.byte(layout::kOutputP1Layout52));
        setListValue(SettingsList::OutputP2, image.byte(layout::kOutputP2Layout52));
        // The % 4 keeps the module function read from a version 52 image within 0..3.
        setListValue(SettingsList::Module1Function, image.bits(layout::kModule1FunctionLayout52) % 4);
        setListValue(SettingsList::Module2Function, image.bits(layout::kModule2FunctionLayout52) % 4);
    } else {
        setListValue(SettingsList::InputP1, image.byte(layout::kInputP1));
        setListValue(SettingsList::InputP2, image.byte(layout::kInputP2));
        setListValue(SettingsList::OutputP1, image.byte(layout::kOutputP1));
        setListValue(SettingsList::OutputP2, image.byte(layout::kOutputP2));
        setListValue(SettingsList::Module1Function, image.bits(layout::kModule1Function));
        setListValue(SettingsList::Module2Function, image.bits(layout::kModule2Function));
    }
}

void SettingsModel::readRinging(const ConfigImage& image, int version)
{
    for (int n = 1; n <= layout::kApartmentCount; ++n) {
        auto& cells = ringing_[n];
        cells[int(RingingColumn::Rings)] = image.apartmentNibble(layout::kRingsNibbles, n);
        // The tone is stored one lower than shown. For example, a stored nibble of 2 shows as 3,
        // and writeRinging subtracts 1 again.
        cells[int(RingingColumn::Tone)] = image.apartmentNibble(layout::kToneNibbles, n) + 1;
        cells[int(RingingColumn::OpenInfo)] = image.apartmentBit(layout::kOpenInfoBits, n);
        const int pair = image.apartmentPair(layout::kLoudSilentPairs, n);
        // Version 52 treats only a pair of 3 as loud (2) and anything else as silent (1). Later
        // versions show the pair plus one, so 0..3 becomes 1..4.
        if (version == kTableVersion52)
            cells[int(RingingColumn::LoudSilent)] = pair == 3 ? 2 : 1;
        else
            cells[int(RingingColumn::LoudSilent)] = pair + 1;
    }
}

// ---- Model to image ----------------------------------------------------------------------

void SettingsModel::D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(ConfigImage& image, int /*tableVersion*/,
                                                                   quint8 masterSlaveMarker) const
{
    // One layout for 53 and 60; every byte not written below (serial number, unused bytes,
    // blocks 128..255) stays 0.
    image.clearSettingsArea();

    // The code table number's first and second digit pairs, at text positions 0 and 2, each become
    // one byte.
    image.setByte(layout::kCodeSlots, twoDigitsAt(codeTableNumber_, 0));
    image.setByte(layout::kCodeSlots + 1, twoDigitsAt(codeTableNumber_, 2));
    for (int n = 1; n <= layout::kApartmentCount; ++n) {
        const int slot = layout::kCodeSlots + n * layout::kCodeSlotSize;
        image.setByte(slot, twoDigitsAt(codes_[n], 0));
        image.setByte(slot + 1, twoDigitsAt(codes_[n], 2));
    }

    // Ringing is written before the parameters and lists. Each writer touches only its own
    // offsets, so the order matters only for bytes shared between them.
    writeRinging(image);

    for (int zone = 0; zone < layout::kHotelZoneCount; ++zone) {
        for (int field = 1; field <= layout::kHotelZoneFields; ++field)
            image.setByte(layout::kHotelZones + layout::kHotelZoneSize * zone + field - 1, hotel_[zone][field - 1]);
    }

    writeParameters(image);
    // Only the two known markers are written. Any other value leaves the byte at 0 from
    // clearSettingsArea.
    if (masterSlaveMarker == layout::kMasterMarker || masterSlaveMarker == layout::kSlaveMarker)
        image.setByte(layout::kMasterSlaveMarker, masterSlaveMarker);

    writeLists(image);

    for (int line = 1; line <= layout::kIntroLineCount; ++line) {
        const QByteArray bytes = introLineToDevice(introLines_[line]);
        // Exactly kIntroLineLength bytes are copied from each encoded line, so the encoding must
        // yield at least that many.
        for (int i = 0; i < kIntroLineLength; ++i)
            image.setByte(layout::kIntroLines[line - 1] + i, static_cast<quint8>(bytes[i]));
    }
}

void SettingsModel::writeRinging(ConfigImage& image) const
{
    for (int n = 1; n <= layout::kApartmentCount; ++n) {
        const auto& cells = ringing_[n];
        image.setApartmentNibble(layout::kRingsNibbles, n, cells[int(RingingColumn::Rings)]);
        image.setApartmentNibble(layout::kToneNibbles, n, cells[int(RingingColumn::Tone)] - 1);
        // OpenInfo values other than 1 are written as 0.
        image.setApartmentBit(layout::kOpenInfoBits, n, cells[int(RingingColumn::OpenInfo)] == 1 ? 1 : 0);
        // 1 silent (00), 2 loud (01); a pair read as 10 or 11 (shown 3 or 4) goes back as it came.
        image.setApartmentPair(layout::kLoudSilentPairs, n, cells[int(RingingColumn::LoudSilent)] - 1);
    }
}

void SettingsModel::writeParameters(ConfigImage& image) const
{
    // toInt gives 0 for empty or non-numeric text, so such a parameter is written as 0.
    auto value = [this](ParameterRow r) { return parameter(r).toInt(); };

    image.setByte(layout::kAddressFrom, value(ParameterRow::AddressFrom));
    image.setByte(layout::kAddressTo, value(ParameterRow::AddressTo));
    image.setBigEndian16(layout::kShift, value(ParameterRow::Shift));
    image.setByte(layout::kLockAndDelay,
                  lockAndDelayByte({value(ParameterRow::LockTime), value(ParameterRow::Delay)}));

    const QString password = parameter(ParameterRow::InstallerPassword);
    image.setByte(layout::kInstallerPassword, twoDigitsAt(password, 0));
    image.setByte(layout::kInstallerPassword + 1, twoDigitsAt(password, 2));

    for (int i = 0; i < layout::kAdminCodeSize; ++i) {
        // Byte i is parsed by HexToInt from characters 2i and 2i + 1 of the code text. When there
        // is no code, every byte gets kNoAdminCodeByte.
        const int byte = adminCode_ ? HexToInt(adminCode_->mid(2 * i, 2)) : layout::kNoAdminCodeByte;
        image.setByte(layout::kAdminCode + i, byte);
    }

    // These fields are always written at the current layout, including for a model that was read
    // from a version 52 image.
    image.setByte(layout::kServiceMonths, value(ParameterRow::ServiceMonths));
    image.setByte(layout::kReserved, 0);
    image.setByte(layout::kExtraRangeFrom, value(ParameterRow::ExtraRangeFrom));
    image.setByte(layout::kExtraRangeTo, value(ParameterRow::ExtraRangeTo));
    image.setByte(layout::kCentralLanguage, centralLanguage_ == CentralLanguage::Second ? layout::kLanguageSecond
                                                                                         : layout::kLanguageBasic);
}

void SettingsModel::writeLists(ConfigImage& image) const
{
    image.setByte(layout::kAdditionalInput, listValue(SettingsList::AdditionalInput));

    // Option k goes to bit k - 1. For example, options 1 and 8 set give 0x81 in the first byte.
    int options1To8 = 0;
    int options9To16 = 0;
    for (int k = 1; k <= 8; ++k)
        options1To8 |= (option(k) ? 1 : 0) << (k - 1);
    for (int k = 9; k <= 16; ++k)
        options9To16 |= (option(k) ? 1 : 0) << (k - 9);
    image.setByte(layout::kOptions1To8, options1To8);
    image.setByte(layout::kOptions9To16, options9To16);

    for (int extra = 1; extra <= 2; ++extra) {
        const auto& f = layout::kExtraNumber[extra - 1];
        auto get = [&](ExtraNumberField field) { return listValue(extraNumberList(extra, field)); };
        // Volume and auto-opening are written at the current offsets. The version 52 volume
        // mapping used when reading is not reversed here.
        image.setLittleEndian16(f.number, get(ExtraNumberField::Number));
        image.setByte(f.address, get(ExtraNumberField::Address));
        image.setBits(f.tone, get(ExtraNumberField::Tone));
        image.setBits(f.rings, get(ExtraNumberField::Rings));
        image.setBits(f.volume, get(ExtraNumberField::Volume));
        image.setBits(f.autoOpen, get(ExtraNumberField::AutoOpen));
    }

    image.setByte(layout::kInputP1, listValue(SettingsList::InputP1));
    image.setByte(layout::kInputP2, listValue(SettingsList::InputP2));
    image.setByte(layout::kOutputP1, listValue(SettingsList::OutputP1));
    image.setByte(layout::kOutputP2, listValue(SettingsList::OutputP2));
    image.setBits(layout::kModule1Function, listValue(SettingsList::Module1Function));
    image.setBits(layout::kModule2Function, listValue(SettingsList::Module2Function));
}

// ---- Codes -------------------------------------------------------------------------------

bool SettingsModel::setCodeTableNumber(const QString& digits)
{
    // Only stores the padded number. Unlike applyCodeTable, it does not reload the apartment
    // codes.
    const auto padded = fourDigits(digits);
    if (padded)
        codeTableNumber_ = *padded;
    return padded.has_value();
}

QString SettingsModel::code(int apartment) const
{
    Q_ASSERT(apartment >= 1 && apartment <= layout::kApartmentCount);
    return codes_[apartment];
}

bool SettingsModel::setCode(int apartment, const QString& digits)
{
    Q_ASSERT(apartment >= 1 && apartment <= layout::kApartmentCount);
    const auto padded = fourDigits(digits);
    if (padded)
        codes_[apartment] = *padded;
    return padded.has_value();
}

void SettingsModel::D1_odswierz_tabele_kodow() { applyCodeTable(0); }

void SettingsModel::applyCodeTable(int tableNumber)
{
    // Out-of-range numbers are clamped. For example, -5 loads table 0 and anything above
    // kHighestCodeTableNumber loads the highest table.
    const int number = qBound(0, tableNumber, kHighestCodeTableNumber);
    codeTableNumber_ = codeTableNumberText(number);
    // Caches the table's codes together with its number, so codeDiffersFromTable can compare
    // against them without rebuilding.
    referenceCodes_.emplace(number, SetCodeTable(number, codeSource_));
    for (int n = 1; n <= layout::kApartmentCount; ++n)
        codes_[n] = referenceCodes_->second[n - 1];
}

bool SettingsModel::codeDiffersFromTable(int apartment) const
{
    Q_ASSERT(apartment >= 1 && apartment <= layout::kApartmentCount);
    // The cache is rebuilt whenever the shown table number differs from the cached one. Since this
    // is a const method, referenceCodes_ must be declared mutable.
    const int number = codeTableNumber_.toInt();
    if (!referenceCodes_ || referenceCodes_->first != number)
        referenceCodes_.emplace(number, SetCodeTable(number, codeSource_));
    return codes_[apartment] != referenceCodes_->second[apartment - 1];
}

void SettingsModel::setCodeSourceTable(const CodeSourceTable& source)
{
    codeSource_ = source;
    // The reference codes depend on the source table, so the cache is dropped and rebuilt on the
    // next comparison.
    referenceCodes_.reset();
}

// ---- Hotel zones ------------------------------------------------------------------------

int SettingsModel::hotelValue(int zone, int field) const
{
    Q_ASSERT(zone >= 0 && zone < layout::kHotelZoneCount && field >= 1 && field <= layout::kHotelZoneFields);
    return hotel_[zone][field - 1];
}

void SettingsModel::setHotelValue(int zone, int field, int value)
{
    Q_ASSERT(zone >= 0 && zone < layout::kHotelZoneCount && field >= 1 && field <= layout::kHotelZoneFields);
    // Negative values are stored as 0. There is no upper limit here.
    hotel_[zone][field - 1] = std::max(0, value);
}

// The hotel grid is editable only while option 5 is on.
bool SettingsModel::hotelGridEnabled() const { return option(5); }

// ---- Parameters ---------------------------------------------------------------------------

QString SettingsModel::parameter(ParameterRow r) const
{
    // When there is no administrator code, this returns empty text.
    if (r == ParameterRow::AdminCode)
        return adminCode_.value_or(QString());
    return parameters_[static_cast<int>(r)]; // empty for the central language
}

void SettingsModel::setParameter(ParameterRow r, const QString& value)
{
    // The central language is not held as text, so this setter cannot change it.
    Q_ASSERT(r != ParameterRow::CentralLanguage);
    if (r == ParameterRow::AdminCode)
        adminCode_ = value;
    else if (r != ParameterRow::CentralLanguage)
        parameters_[static_cast<int>(r)] = value;
}

ShownText SettingsModel::parameterCell(ParameterRow r) const
{
    // A missing administrator code is shown as the "none" word rather than as empty text.
    if (r == ParameterRow::AdminCode)
        return adminCode_ ? ShownText::text(*adminCode_) : ShownText::word(kNoneRow);
    if (r == ParameterRow::CentralLanguage)
        return ShownText::word(centralLanguage_ == CentralLanguage::Second ? kSecondRow : kBasicRow);
    return ShownText::text(parameter(r));
}

int SettingsModel::parameterTitleRow(ParameterRow r) const
{
    // The title changes with the value: kServiceOff shows the "service off" row, and any other
    // value shows months to service.
    if (r == ParameterRow::ServiceMonths)
        return parameter(r).toInt() == layout::kServiceOff ? row::kServiceOff : row::kMonthsToService;
    return row::kParameterTitles[static_cast<int>(r)];
}

// ---- Ringing -------------------------------------------------------------------------------

int SettingsModel::ringingValue(int apartment, RingingColumn column) const
{
    Q_ASSERT(apartment >= 1 && apartment <= layout::kApartmentCount);
    return ringing_[apartment][static_cast<int>(column)];
}

void SettingsModel::setRingingValue(int apartment, RingingColumn column, int value)
{
    Q_ASSERT(apartment >= 1 && apartment <= layout::kApartmentCount);
    ringing_[apartment][static_cast<int>(column)] = value;
}

QString SettingsModel::ringingCell(int apartment, RingingColumn column) const
{
    // Two leading spaces, as in the codes grid column headings.
    return QStringLiteral("  ") + numberText(ringingValue(apartment, column));
}

// ---- Lists -----------------------------------------------------------------------------------

int SettingsModel::listValue(SettingsList list) const { return lists_[index(list)]; }

// Values above the list's item count are kept; listItems shows them as an extra item.
void SettingsModel::setListValue(SettingsList list, int value) { lists_[index(list)] = std::max(0, value); }

int SettingsModel::listItemCount(SettingsList list) const { return listInfo(list).itemCount; }

QList<ShownText> SettingsModel::listItems(SettingsList list) const
{
    const ListInfo info = listInfo(list);
    QList<ShownText> items;
    items.reserve(info.itemCount + 1);
    for (int i = 0; i < info.itemCount; ++i)
        items.append(info.firstRow >= 0 ? ShownText::word(info.firstRow + i)
                                        : ShownText::text(numberText(i + info.numberOffset)));
    // A kept value beyond the items is shown as one more item. For example, with 4 items, an
    // offset of 1 and a value of 6, the items are "1".."4" and then "7".
    if (listValue(list) >= info.itemCount)
        items.append(ShownText::text(numberText(listValue(list) + info.numberOffset)));
    return items;
}

int SettingsModel::listPosition(SettingsList list) const
{
    // A kept value maps to the extra item at position itemCount.
    return std::min(listValue(list), listItemCount(list));
}

bool SettingsModel::listEnabled(SettingsList list) const
{
    // Lists that are not options are always enabled.
    return !isOption(list) || optionEnabled_[optionNumber(list)];
}

void SettingsModel::selectListItem(SettingsList list, int position)
{
    const int count = listItemCount(list);
    const bool keptValueShown = listValue(list) >= count;
    // Position count is valid only while the extra kept-value item exists. Picking it leaves the
    // value unchanged.
    if (position < 0 || position > count || (position == count && !keptValueShown))
        return;
    // Disabled options cannot be changed from the list.
    if (isOption(list) && !listEnabled(list))
        return;
    if (position < count)
        setListValue(list, position);

    // The coupling below applies only to versions that delay input.
    if (!delaysInput())
        return;
    // Selecting any option except option 5 re-checks the rule, so option 2 being on with input 0
    // turns the input to 1.
    if (isOption(list) && list != SettingsList::Option5) {
        // Delayed opening of INPUT needs an input to delay.
        if (option(2) && listValue(SettingsList::AdditionalInput) == 0)
            setListValue(SettingsList::AdditionalInput, 1);
    } else if (list == SettingsList::AdditionalInput) {
        // Setting the additional input to 0 turns option 2 off.
        if (listValue(SettingsList::AdditionalInput) == 0)
            setListValue(SettingsList::Option2, 0);
    }
}

bool SettingsModel::delaysInput() const
{
    // centralVersion_ holds the resolved code stored by applyVersionRules. An unknown code counts
    // as not delaying input.
    const CentralVersion* version = findCentralVersion(centralVersion_);
    return version && version->delaysInput;
}

int SettingsModel::optionCaptionRow(int option) const
{
    Q_ASSERT(option >= 1 && option <= 16);
    return optionCaptionRows_[option];
}

ShownText SettingsModel::optionCaption(int option) const
{
    const int captionRow = optionCaptionRow(option);
    return captionRow == kNoCaption ? ShownText() : ShownText::word(captionRow);
}

// With input 0 the caption is opening. When the version delays input and option 2 is off, it is
// ringing to local. Otherwise it is delayed opening.
int SettingsModel::additionalInputCaptionRow() const
{
    if (listValue(SettingsList::AdditionalInput) == 0)
        return row::kOpening;
    if (delaysInput() && !option(2))
        return row::kRingingToLocal;
    return row::kDelayedOpening;
}

// Returns the rows and value text for the port's two description lines. port must be 1 or 2.
PortDescription SettingsModel::portDescription(int port) const
{
    Q_ASSERT(port == 1 || port == 2);
    const bool p1 = port == 1;
    const int function = listValue(p1 ? SettingsList::Module1Function : SettingsList::Module2Function);
    const int in = listValue(p1 ? SettingsList::InputP1 : SettingsList::InputP2);
    const int out = listValue(p1 ? SettingsList::OutputP1 : SettingsList::OutputP2);
    const QString lock = parameter(ParameterRow::LockTime);

    // line 1 = row first; line 2 = row first + 1, the value, row first + 2 (or a given row).
    auto describe = [](int first, const QString& value, int last) {
        return PortDescription{first, first + 1, value, last};
    };
    // Rows used for a port whose module function is 0 and whose output is 0; they carry no value.
    const PortDescription off = p1 ? PortDescription{64, 65, {}, 0} : PortDescription{104, 105, {}, 0};
    if (function < 0 || function > 3)
        return {}; // a function the unit has but this program does not describe

    // A nonzero output takes precedence over the other settings. The first row comes from the
    // function, so port 1 with function 2 gives rows 78, 79 and 80.
    if (out != 0) {
        static constexpr int p1Rows[4] = {72, 75, 78, 81};
        static constexpr int p2Rows[4] = {112, 115, 118, 121};
        const int first = (p1 ? p1Rows : p2Rows)[function];
        return describe(first, numberText(out), first + 2);
    }
    if (function == 0)
        return off;
    // With no output but an input, the input number is shown.
    if (in != 0)
        return p1 ? describe(69, numberText(in), 71) : describe(109, numberText(in), 111);
    // With neither output nor input, port 2 shows the lock time.
    if (!p1)
        return describe(106, lock, 108);
    // Port 1 uses a different first row only for function 3; both cases end on row 68.
    return function == 3 ? describe(58, lock, 68) : describe(66, lock, 68);
}

// ---- Intro lines and description -------------------------------------------------------------

QString SettingsModel::introLine(int line) const
{
    Q_ASSERT(line >= 1 && line <= layout::kIntroLineCount);
    return introLines_[line];
}

void SettingsModel::setIntroLine(int line, const QString& value)
{
    Q_ASSERT(line >= 1 && line <= layout::kIntroLineCount);
    // Unsupported characters are filtered out first, then the line is cut to kIntroLineLength
    // characters.
    introLines_[line] = filterIntroLine(value).left(kIntroLineLength);
}

void SettingsModel::setDescription(const QString& value)
{
    QString cut = value.left(kDescriptionLength);
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1); // never leave half a character
    description_ = cut;
}

// ---- Grids ---------------------------------------------------------------------------------

int SettingsModel::apartmentAtCodesCell(int column, int row)
{
    // Row 0 and column 0 are headings. A cell's apartment is 10 * (row - 1) + column - 1, so row
    // 3, column 5 gives 24. Cells past the last apartment give 0, as does the cell for number 0.
    if (column < 1 || column >= kCodesGridColumns || row < 1 || row >= kCodesGridRows)
        return 0;
    const int n = 10 * (row - 1) + (column - 1);
    return n <= layout::kApartmentCount ? n : 0;
}

int SettingsModel::apartmentAtRingingCell(int column, int row)
{
    if (column < 1 || column >= kRingingGridColumns || row < 1 || row >= kRingingGridRows)
        return 0;
    // Each apartment spans four columns. Column 9 in row 2 gives 10 + 8 / 4 = 12, and (column - 1)
    // % 4 picks the value within the group.
    const int n = 10 * (row - 1) + (column - 1) / 4;
    return n <= layout::kApartmentCount ? n : 0;
}

QString SettingsModel::codesGridText(int column, int row) const
{
    // Column headings show the units digit 0..9, and row headings show the tens, such as 0, 10,
    // 20.
    if (row == 0)
        return column >= 1 && column < kCodesGridColumns ? QStringLiteral("  ") + numberText(column - 1) : QString();
    if (column == 0)
        return row < kCodesGridRows ? numberText((row - 1) * 10) : QString();
    const int n = apartmentAtCodesCell(column, row);
    return n == 0 ? QString() : codes_[n];
}

ShownText SettingsModel::hotelGridText(int column, int row) const
{
    if (column < 0 || column >= kHotelGridColumns || row < 0 || row >= kHotelGridRows)
        return {};
    // The corner cell is blank, and the other heading cells are the hotel field titles.
    if (row == 0)
        return column == 0 ? ShownText() : ShownText::word(row::kHotelTitles + column - 1);
    // Zones are numbered from 0, so grid row r shows zone r - 1.
    if (column == 0)
        return ShownText::text(numberText(row - 1));
    return ShownText::text(hotelCell(row - 1, column));
}

ShownText SettingsModel::parametersGridText(int column, int row) const
{
    if (column < 0 || column >= kParametersGridColumns || row < 0 || row >= kParametersGridRows)
        return {};
    if (row == 0)
        return ShownText::word(column == 0 ? row::kParametersTitle : row::kValueTitle);
    // Grid row r is ParameterRow r, which is why the parameter tables leave slot 0 unused.
    const auto r = static_cast<ParameterRow>(row);
    return column == 0 ? ShownText::word(parameterTitleRow(r)) : parameterCell(r);
}

ShownText SettingsModel::ringingGridText(int column, int row) const
{
    if (column < 0 || column >= kRingingGridColumns || row < 0 || row >= kRingingGridRows)
        return {};
    if (row == 0)
        return column == 0 ? ShownText() : ShownText::word(row::kRingingTitles + (column - 1) % 4);
    if (column == 0)
        return ShownText::text(numberText((row - 1) * 10));
    const int n = apartmentAtRingingCell(column, row);
    // The column's position in its group of four picks the RingingColumn, just as it picks the
    // heading title.
    return n == 0 ? ShownText() : ShownText::text(ringingCell(n, static_cast<RingingColumn>((column - 1) % 4)));
}

} // namespace velx

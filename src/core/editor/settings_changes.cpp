/*
 * Lists the field-by-field differences between two settings models and copies one changed field
 * from one model into another. settingsChanges runs one compare function per part over a shared
 * ChangeList, which holds both models and appends a SettingsChange only when the two shown texts
 * differ; the order of those calls is the order of the result. Each compare function stores an
 * index that takeChangedValue later reads to find the same field again, so the index a compare
 * function writes and the one its case reads must stay in step. Two helpers read a raw settings
 * area into a model and count differing bytes.
 */
#include "editor/settings_changes.h"

#include "common/central_versions.h"
#include "image/image_layout.h"

#include <algorithm>

namespace velx {

namespace {

// Interface-string rows of the pages, boxes and captions the editor shows.
namespace row {
constexpr int kSettingsPage = 50, kRingingPage = 280;
constexpr int kCodeTableNumber = 55;
constexpr int kAccessCode = 553;                   // the code page of the row edit dialog
constexpr int kHotelSettings = 130;
constexpr int kHotelFields = 562;                  // 562..568: from, to, shift, number 1 .. address 2
constexpr int kExtraNumber[2] = {145, 155};        // then address, tone, rings, volume, auto-opening
constexpr int kAdditionalInput = 165;
constexpr int kOptionParts[2] = {170, 181};        // options 1..8, 9..16
constexpr int kModule[2] = {60, 100};              // then input value, function no, output value
constexpr int kIntro = 53, kDescription = 54;
constexpr int kRingingSettings = 281;
constexpr int kRingingFields = 584;                // 584..587: rings, tone, loud/silent, open information
} // namespace row

// The box a list belongs to, and its caption there.
struct ListPlace {
    SettingsList list;
    ChangedPart part;
    // 0 when the field is in no box, or when it sits in the box's own title line, as an extra
    // number's number list does.
    int groupRow;
    int captionRow;
};

// Every list compareLists reports, in the order the page shows them. Each extra number has six
// fields whose captions run upward from the box title; for extra number 2 that is Number captioned
// 155 with no group, then Address 156 through AutoOpen 160, all in group 155. Next comes the
// additional input, then each module's three ports captioned title+1..title+3 (module 1: 61, 62,
// 63).
std::vector<ListPlace> listPlaces()
{
    std::vector<ListPlace> places;
    for (int n = 1; n <= 2; ++n) {
        const int title = row::kExtraNumber[n - 1];
        const ExtraNumberField fields[] = {ExtraNumberField::Number, ExtraNumberField::Address, ExtraNumberField::Tone,
                                           ExtraNumberField::Rings, ExtraNumberField::Volume, ExtraNumberField::AutoOpen};
        for (int i = 0; i < 6; ++i) // the number's list sits in the box's title line
            places.push_back({extraNumberList(n, fields[i]), ChangedPart::ExtraNumber, i == 0 ? 0 : title, title + i});
    }
    places.push_back({SettingsList::AdditionalInput, ChangedPart::AdditionalInput, 0, row::kAdditionalInput});
    for (int n = 1; n <= 2; ++n) {
        const int title = row::kModule[n - 1];
        const SettingsList lists[3] = {
            n == 1 ? SettingsList::InputP1 : SettingsList::InputP2,
            n == 1 ? SettingsList::Module1Function : SettingsList::Module2Function,
            n == 1 ? SettingsList::OutputP1 : SettingsList::OutputP2,
        };
        for (int i = 0; i < 3; ++i)
            places.push_back({lists[i], ChangedPart::IoModule, title, title + 1 + i});
    }
    return places;
}

// A list's value as the list shows it: its item's number or word.
ShownText listShown(const SettingsModel& model, SettingsList list)
{
    // QList::value gives a default-constructed ShownText when the position lies outside the items,
    // so such a list compares as that empty value.
    return model.listItems(list).value(model.listPosition(list));
}

// Only the page, part and box are set here; apartment, zone and index keep the SettingsChange
// defaults (0, -1, 0) until the caller fills the ones its part uses.
SettingsChange changeIn(int pageRow, ChangedPart part, int groupRow = 0)
{
    SettingsChange change;
    change.pageRow = pageRow;
    change.part = part;
    change.groupRow = groupRow;
    return change;
}

ShownText quoted(const QString& text)
{
    return ShownText::text(QLatin1Char('"') + text + QLatin1Char('"'));
}

// Holds references to both models, so both must outlive it; settingsChanges keeps all three within
// one call.
class ChangeList {
public:
    ChangeList(const SettingsModel& before, const SettingsModel& after) : before_(before), after_(after) {}

    // Takes the change by value and fills in the two texts only when they differ, so equal fields
    // add nothing.
    void compare(SettingsChange change, const ShownText& was, const ShownText& is)
    {
        if (was == is)
            return;
        change.before = was;
        change.after = is;
        changes_.append(change);
    }

    const SettingsModel& before_;
    const SettingsModel& after_;
    QList<SettingsChange> changes_;
};

void compareCodes(ChangeList& c)
{
    // The code table number comes before the per-apartment codes; apartments run
    // 1..kApartmentCount as the grids number them.
    SettingsChange table = changeIn(row::kSettingsPage, ChangedPart::CodeTable);
    table.field = ShownText::word(row::kCodeTableNumber);
    c.compare(table, ShownText::text(c.before_.codeTableNumber()), ShownText::text(c.after_.codeTableNumber()));
    for (int apartment = 1; apartment <= layout::kApartmentCount; ++apartment) {
        SettingsChange code = changeIn(row::kSettingsPage, ChangedPart::Code);
        code.apartment = apartment;
        code.field = ShownText::word(row::kAccessCode);
        c.compare(code, ShownText::text(c.before_.code(apartment)), ShownText::text(c.after_.code(apartment)));
    }
}

void compareHotel(ChangeList& c)
{
    for (int zone = 0; zone < layout::kHotelZoneCount; ++zone) {
        for (int field = 1; field <= layout::kHotelZoneFields; ++field) {
            // The caption row is 562 + field − 1, so field 4 (extra number 1) is captioned 565;
            // index = field is what takeChangedValue passes to setHotelValue.
            SettingsChange change = changeIn(row::kSettingsPage, ChangedPart::HotelZone, row::kHotelSettings);
            change.zone = zone;
            change.index = field;
            change.field = ShownText::word(row::kHotelFields + field - 1);
            c.compare(change, ShownText::text(c.before_.hotelCell(zone, field)),
                      ShownText::text(c.after_.hotelCell(zone, field)));
        }
    }
}

// The installer password and the administrator code are shown as a dot per digit, as the
// parameters grid shows them until its eye is pressed; that they changed is still told.
ShownText hiddenDigits(const ShownText& shown)
{
    // Each character of the literal becomes one bullet, so "1234" shows as four dots; a word, not
    // digits, is shown unchanged.
    return shown.isWord() ? shown : ShownText::text(QString(shown.literal.size(), QChar(0x2022)));
}

void compareParameters(ChangeList& c)
{
    for (int r = 1; r <= kParameterRowCount; ++r) {
        const auto parameter = static_cast<ParameterRow>(r);
        SettingsChange change = changeIn(row::kSettingsPage, ChangedPart::Parameter);
        change.index = r;
        // The row's title is taken from the newer model, as the header says captions follow
        // `after`.
        change.field = ShownText::word(c.after_.parameterTitleRow(parameter));
        const ShownText was = c.before_.parameterCell(parameter);
        const ShownText is = c.after_.parameterCell(parameter);
        // These two rows skip compare(): after hiding, "1234" and "5678" both become four dots and
        // would compare equal. The test is therefore made on the real texts and only the hidden
        // forms are stored.
        if (parameter == ParameterRow::InstallerPassword || parameter == ParameterRow::AdminCode) {
            if (was != is) {
                change.before = hiddenDigits(was);
                change.after = hiddenDigits(is);
                c.changes_.append(change);
            }
            continue;
        }
        c.compare(change, was, is);
    }
}

void compareLists(ChangeList& c, ChangedPart only)
{
    for (const ListPlace& place : listPlaces()) {
        if (place.part != only)
            continue;
        SettingsChange change = changeIn(row::kSettingsPage, place.part, place.groupRow);
        change.index = static_cast<int>(place.list);
        change.field = ShownText::word(place.captionRow);
        c.compare(change, listShown(c.before_, place.list), listShown(c.after_, place.list));
    }
}

void compareOptions(ChangeList& c)
{
    for (int option = 1; option <= 16; ++option) {
        const SettingsList list = optionList(option);
        // Options 1..8 fall in the first group box (170) and 9..16 in the second (181); e.g.
        // option 9 gets group 181.
        SettingsChange change = changeIn(row::kSettingsPage, ChangedPart::Option, row::kOptionParts[option > 8 ? 1 : 0]);
        change.index = option;
        // The caption comes from the newer model first and falls back to the older one; only when
        // neither names the bit does the option number stand in.
        int caption = c.after_.optionCaptionRow(option);
        if (caption == SettingsModel::kNoCaption)
            caption = c.before_.optionCaptionRow(option);
        // A bit neither version names keeps the group box's caption and its number.
        change.field = caption == SettingsModel::kNoCaption ? ShownText::text(QString::number(option))
                                                            : ShownText::word(caption);
        c.compare(change, listShown(c.before_, list), listShown(c.after_, list));
    }
}

void compareTexts(ChangeList& c)
{
    for (int line = 1; line <= layout::kIntroLineCount; ++line) {
        SettingsChange change = changeIn(row::kSettingsPage, ChangedPart::Intro, row::kIntro);
        change.index = line;
        change.field = ShownText::text(QString::number(line));
        // The unit's display shows a line of blanks as it shows an empty one.
        const auto shown = [line](const SettingsModel& model) {
            const QString text = model.introLine(line);
            // A blanks-only line is quoted as empty, so changing "" to "   " reports nothing; any
            // other line keeps its spaces inside the quotes.
            return quoted(text.trimmed().isEmpty() ? QString() : text);
        };
        c.compare(change, shown(c.before_), shown(c.after_));
    }
    SettingsChange description = changeIn(row::kSettingsPage, ChangedPart::Description);
    description.field = ShownText::word(row::kDescription);
    c.compare(description, quoted(c.before_.description()), quoted(c.after_.description()));
}

void compareRinging(ChangeList& c)
{
    for (int apartment = 1; apartment <= layout::kApartmentCount; ++apartment) {
        for (int column = 0; column < 4; ++column) {
            // The column number 0..3 is both the index takeChangedValue casts back and the offset
            // of its caption from 584.
            const auto ringing = static_cast<RingingColumn>(column);
            SettingsChange change = changeIn(row::kRingingPage, ChangedPart::Ringing);
            change.apartment = apartment;
            change.index = column;
            change.field = ShownText::word(row::kRingingFields + column);
            c.compare(change, ShownText::text(QString::number(c.before_.ringingValue(apartment, ringing))),
                      ShownText::text(QString::number(c.after_.ringingValue(apartment, ringing))));
        }
    }
}

} // namespace

QList<SettingsChange> settingsChanges(const SettingsModel& before, const SettingsModel& after)
{
    // The calls run in the order the pages show their fields, which is the order the changes come
    // out in.
    ChangeList c(before, after);
    compareCodes(c);
    compareHotel(c);
    compareParameters(c);
    // Each call rebuilds the full list of places and keeps only those of its part, so the three
    // list parts can sit between the options in page order.
    compareLists(c, ChangedPart::ExtraNumber);
    compareLists(c, ChangedPart::AdditionalInput);
    compareOptions(c);
    compareLists(c, ChangedPart::IoModule);
    compareTexts(c);
    compareRinging(c);
    return c.changes_;
}

void takeChangedValue(const SettingsChange& change, const SettingsModel& source, SettingsModel& target)
{
    // Each case reads back the index its compare function stored; for the list parts that index is
    // the SettingsList value itself.
    switch (change.part) {
    case ChangedPart::CodeTable:
        target.setCodeTableNumber(source.codeTableNumber());
        break;
    case ChangedPart::Code:
        target.setCode(change.apartment, source.code(change.apartment));
        break;
    case ChangedPart::HotelZone:
        target.setHotelValue(change.zone, change.index, source.hotelValue(change.zone, change.index));
        break;
    case ChangedPart::Parameter: {
        const auto parameter = static_cast<ParameterRow>(change.index);
        // The administrator code and the central language are copied through their own accessors;
        // every other parameter row goes through setParameter with its row.
        if (parameter == ParameterRow::AdminCode)
            target.setAdminCode(source.adminCode());
        else if (parameter == ParameterRow::CentralLanguage)
            target.setCentralLanguage(source.centralLanguage());
        else
            target.setParameter(parameter, source.parameter(parameter));
        break;
    }
    case ChangedPart::Option:
        target.setListValue(optionList(change.index), source.listValue(optionList(change.index)));
        break;
    case ChangedPart::ExtraNumber:
    case ChangedPart::AdditionalInput:
    case ChangedPart::IoModule: {
        // compareLists stored the SettingsList as the index, so the cast gives back the very list
        // that differed.
        const auto list = static_cast<SettingsList>(change.index);
        target.setListValue(list, source.listValue(list));
        break;
    }
    case ChangedPart::Intro:
        target.setIntroLine(change.index, source.introLine(change.index));
        break;
    case ChangedPart::Description:
        target.setDescription(source.description());
        break;
    case ChangedPart::Ringing: {
        const auto column = static_cast<RingingColumn>(change.index);
        target.setRingingValue(change.apartment, column, source.ringingValue(change.apartment, column));
        break;
    }
    }
}

SettingsModel modelOfSettingsArea(std::span<const std::uint8_t> area, int centralVersion, int language)
{
    ConfigImage image;
    // At most the smaller of the two sizes is copied; a longer area is cut off, and a shorter one
    // leaves the rest of the fresh image's settings area as it was.
    std::copy_n(area.begin(), std::min(area.size(), image.settingsArea().size()), image.settingsArea().begin());
    SettingsModel model(language);
    // The version rules are applied before the image is read into the model.
    model.applyVersionRules(centralVersion);
    model.D1_Dane_Podstawowe_z_Tablicy_do_StringGridow(image, tableVersionOf(centralVersion));
    return model;
}

int differingBytes(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after)
{
    // Only the common length is compared, so bytes past the end of the shorter area are not
    // counted.
    const std::size_t size = std::min(before.size(), after.size());
    int count = 0;
    for (std::size_t i = 0; i < size; ++i)
        count += before[i] != after[i];
    return count;
}

} // namespace velx

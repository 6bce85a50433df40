/*
 * Builds the printable configuration report in two stages. configurationReport turns the
 * SettingsModel into a title, header fields and eight sections of columns, rows and notes, looking
 * up every caption by row number in the interface strings of the chosen language.
 * configurationReportPages then lays the sections onto A4 pages through PageWriter, which keeps
 * the vertical position, starts a new page when a block does not fit, and adds the footers last,
 * once the page count is known. Sections are written in a fixed order, and each one ends with the
 * same gap.
 */
#include "report/configuration_report.h"

#include "common/central_versions.h"
#include "editor/settings_model.h"
#include "ui_language/interface_strings.h"

#include <algorithm>

namespace velx {

namespace {

namespace row {
// Row numbers looked up with uiText for the report's own captions, headings and notes.
constexpr int kApartment = 940;
constexpr int kCode = 941;
constexpr int kTitle = 956;
constexpr int kCentralUnit = 958;
constexpr int kDate = 960;
constexpr int kSerialNumber = 961;
constexpr int kPageOf = 962;
constexpr int kCodes = 963;
constexpr int kCodesLeftOut = 964;
constexpr int kRingingNote = 965;
constexpr int kRingingAllDefault = 966;
constexpr int kContinued = 967;
constexpr int kOption = 970;
constexpr int kZone = 971;
constexpr int kNumber = 972;
constexpr int kLine = 973;
constexpr int kPort = 974;
constexpr int kOptionsNote = 975;
constexpr int kExtraNumbers = 976;
constexpr int kOptionBits = 977;
// Rows the settings tabs show.
constexpr int kIntro = 53;
constexpr int kDescription = 54;
constexpr int kCodeTable = 55;
constexpr int kInputValue = 61;
constexpr int kFunctionNo = 62;
constexpr int kOutputValue = 63;
constexpr int kHotelSettings = 130;
constexpr int kHotelFieldTitles = 132; // 132..138: From, To, Shift, no a1, adr1, no a2, adr2
constexpr int kExtraNumber1 = 145;
constexpr int kExtraNumber2 = 155;
constexpr int kAddress = 146;
constexpr int kTone = 147;
constexpr int kRings = 148;
constexpr int kVolume = 149;
constexpr int kAutoOpening = 150;
constexpr int kAdditionalInput = 165;
constexpr int kParameters = 200;
constexpr int kValue = 201;
constexpr int kRingingSettings = 281;
constexpr int kRingingLegend = 285;
constexpr int kRingingTitles = 300; // 300..303: RN, RT, L-s, OpI
constexpr int kModulePort1 = 60;
constexpr int kModulePort2 = 100;
} // namespace row

// Captions and headings are trimmed; notes taken straight from uiText keep the text as stored.
QString word(int language, int r) { return uiText(language, r).trimmed(); }

// ---- Content ------------------------------------------------------------------------------

ReportSection codesSection(const SettingsModel& model, int language, bool withCodes)
{
    ReportSection s;
    s.title = word(language, row::kCodes);
    // Without codes the section keeps its title and a single note but has no columns, so
    // writeSection prints no column headings for it.
    if (!withCodes) {
        s.notesBefore << word(language, row::kCodesLeftOut);
        return s;
    }
    // The grid of the settings tab: a row per ten apartments, a column per last digit.
    s.columns << ReportColumn{word(language, row::kApartment), 22, ReportAlign::Left};
    for (int digit = 0; digit <= 9; ++digit)
        s.columns << ReportColumn{QString::number(digit), 15.8, ReportAlign::Centre};
    // 26 rows of ten cover 0..259. Apartments run 1..255, so cell 0 stays empty, and row "250"
    // holds 250..255 followed by four blanks.
    for (int tens = 0; tens <= 25; ++tens) {
        QStringList cells{QString::number(tens * 10)};
        for (int digit = 0; digit <= 9; ++digit) {
            const int apartment = tens * 10 + digit;
            cells << (apartment >= 1 && apartment <= 255 ? model.code(apartment) : QString());
        }
        s.rows << cells;
    }
    return s;
}

ReportSection hotelSection(const SettingsModel& model, int language)
{
    ReportSection s;
    s.title = word(language, row::kHotelSettings);
    s.columns << ReportColumn{word(language, row::kZone), 20, ReportAlign::Left};
    for (int field = 1; field <= 7; ++field)
        s.columns << ReportColumn{word(language, row::kHotelFieldTitles + field - 1), 18, ReportAlign::Right};
    for (int zone = 0; zone <= 9; ++zone) {
        QStringList cells{QString::number(zone)};
        for (int field = 1; field <= 7; ++field)
            cells << model.hotelCell(zone, field);
        s.rows << cells;
    }
    if (!model.hotelGridEnabled())
        s.notesAfter << QStringLiteral("%1: %2").arg(shownText(model.optionCaption(5), language),
                                                    uiText(language, 179));
    return s;
}

ReportSection parametersSection(const SettingsModel& model, int language)
{
    ReportSection s;
    s.title = word(language, row::kParameters);
    s.columns << ReportColumn{word(language, row::kParameters), 70, ReportAlign::Left}
              << ReportColumn{word(language, row::kValue), 40, ReportAlign::Left};
    for (int r = 1; r <= kParameterRowCount; ++r) {
        // Row numbers 1..kParameterRowCount are cast to ParameterRow; the title row comes from the
        // model, and the value is the parameter cell as shown.
        const auto parameter = static_cast<ParameterRow>(r);
        s.rows << QStringList{uiText(language, model.parameterTitleRow(parameter)),
                              shownText(model.parameterCell(parameter), language)};
    }
    return s;
}

ReportSection ringingSection(const SettingsModel& model, int language)
{
    ReportSection s;
    s.title = word(language, row::kRingingSettings);
    // A fresh model with the same language and code source serves as the default baseline. The
    // note before the table fills in apartment 1's default rings, tone, loud/silent and open-info
    // values.
    const SettingsModel defaults(language, model.codeSourceTable());
    const RingingColumn columns[] = {RingingColumn::Rings, RingingColumn::Tone, RingingColumn::LoudSilent,
                                     RingingColumn::OpenInfo};
    s.notesBefore << uiText(language, row::kRingingNote)
                         .arg(defaults.ringingValue(1, RingingColumn::Rings))
                         .arg(defaults.ringingValue(1, RingingColumn::Tone))
                         .arg(defaults.ringingValue(1, RingingColumn::LoudSilent))
                         .arg(defaults.ringingValue(1, RingingColumn::OpenInfo));
    s.notesBefore << uiText(language, row::kRingingLegend);
    s.columns << ReportColumn{word(language, row::kApartment), 30, ReportAlign::Left};
    for (int c = 0; c < 4; ++c)
        s.columns << ReportColumn{word(language, row::kRingingTitles + c), 16, ReportAlign::Right};
    for (int apartment = 1; apartment <= 255; ++apartment) {
        bool differs = false;
        QStringList cells{QString::number(apartment)};
        for (const RingingColumn column : columns) {
            const int value = model.ringingValue(apartment, column);
            differs |= value != defaults.ringingValue(apartment, column);
            cells << QString::number(value);
        }
        // Only apartments where at least one of the four values differs from its default get a
        // row.
        if (differs)
            s.rows << cells;
    }
    // When no apartment differs, the columns are dropped and the notes are replaced by the
    // all-default text, so only the title and that note get printed.
    if (s.rows.isEmpty()) {
        s.columns.clear();
        s.notesBefore = QStringList{uiText(language, row::kRingingAllDefault)};
    }
    return s;
}

// The list's item as the tab shows it (a number or a word).
QString listText(const SettingsModel& model, SettingsList list, int language)
{
    const QList<ShownText> items = model.listItems(list);
    const int position = model.listPosition(list);
    // A position outside the list, negative or past its end, gives an empty cell.
    return position >= 0 && position < items.size() ? shownText(items[position], language) : QString();
}

ReportSection extraNumbersSection(const SettingsModel& model, int language)
{
    ReportSection s;
    s.title = word(language, row::kExtraNumbers);
    s.columns << ReportColumn{QString(), 44, ReportAlign::Left} << ReportColumn{word(language, row::kNumber), 18, ReportAlign::Right}
              << ReportColumn{word(language, row::kAddress), 18, ReportAlign::Right}
              << ReportColumn{word(language, row::kTone), 14, ReportAlign::Right}
              << ReportColumn{word(language, row::kRings), 34, ReportAlign::Right}
              << ReportColumn{word(language, row::kVolume), 20, ReportAlign::Right}
              << ReportColumn{word(language, row::kAutoOpening), 30, ReportAlign::Right};
    for (int n = 1; n <= 2; ++n) {
        // The first cell is extra number 1's or 2's caption; the next six follow the column order
        // declared just above.
        QStringList cells{word(language, n == 1 ? row::kExtraNumber1 : row::kExtraNumber2)};
        for (const ExtraNumberField field : {ExtraNumberField::Number, ExtraNumberField::Address, ExtraNumberField::Tone,
                                             ExtraNumberField::Rings, ExtraNumberField::Volume, ExtraNumberField::AutoOpen})
            cells << listText(model, extraNumberList(n, field), language);
        s.rows << cells;
    }
    return s;
}

QString portLines(const PortDescription& d, int language)
{
    QString text = uiText(language, d.line1Row).trimmed();
    if (d.line2Row != 0) {
        // The second line is a prefix, the port's value and a suffix. It is appended after a space
        // only when it is not blank once trimmed, and a line2Row of 0 leaves only the first line.
        const QString line2 = uiText(language, d.line2Row) + d.value + uiText(language, d.line2EndRow);
        if (!line2.trimmed().isEmpty())
            text += QLatin1Char(' ') + line2.trimmed();
    }
    return text;
}

ReportSection inputAndModulesSection(const SettingsModel& model, int language)
{
    ReportSection s;
    s.title = word(language, row::kAdditionalInput);
    // The note reads "caption: chosen item (caption text)".
    s.notesBefore << QStringLiteral("%1: %2 (%3)")
                         .arg(word(language, row::kAdditionalInput), listText(model, SettingsList::AdditionalInput, language),
                              uiText(language, model.additionalInputCaptionRow()).trimmed());
    s.columns << ReportColumn{word(language, row::kPort), 44, ReportAlign::Left}
              << ReportColumn{word(language, row::kFunctionNo), 28, ReportAlign::Right}
              << ReportColumn{word(language, row::kInputValue), 28, ReportAlign::Right}
              << ReportColumn{word(language, row::kOutputValue), 28, ReportAlign::Right};
    // Row port-1 holds the function, input and output lists in the same order as the columns.
    const SettingsList lists[2][3] = {
        {SettingsList::Module1Function, SettingsList::InputP1, SettingsList::OutputP1},
        {SettingsList::Module2Function, SettingsList::InputP2, SettingsList::OutputP2},
    };
    for (int port = 1; port <= 2; ++port) {
        QStringList cells{word(language, port == 1 ? row::kModulePort1 : row::kModulePort2)};
        for (const SettingsList list : lists[port - 1])
            cells << listText(model, list, language);
        s.rows << cells;
        // Each port also gets a note after the table, such as "P1: " followed by its description
        // lines.
        s.notesAfter << QStringLiteral("P%1: %2").arg(port).arg(portLines(model.portDescription(port), language));
    }
    return s;
}

ReportSection optionsSection(const SettingsModel& model, int language)
{
    ReportSection s;
    s.title = word(language, row::kOptionBits);
    s.columns << ReportColumn{word(language, row::kOption), 20, ReportAlign::Right}
              << ReportColumn{QString(), 90, ReportAlign::Left}
              << ReportColumn{word(language, row::kValue), 30, ReportAlign::Left};
    for (int option = 1; option <= 16; ++option) {
        // Options without a caption are skipped, so the option numbers in the table may have gaps.
        if (model.optionCaptionRow(option) == SettingsModel::kNoCaption)
            continue; // switched off for this central unit
        s.rows << QStringList{QString::number(option), shownText(model.optionCaption(option), language),
                              listText(model, optionList(option), language)};
    }
    s.notesAfter << uiText(language, row::kOptionsNote);
    return s;
}

ReportSection introSection(const SettingsModel& model, int language)
{
    ReportSection s;
    s.title = word(language, row::kIntro);
    s.columns << ReportColumn{word(language, row::kLine), 20, ReportAlign::Right}
              << ReportColumn{QString(), 40, ReportAlign::Left};
    for (int line = 1; line <= 6; ++line)
        s.rows << QStringList{QString::number(line), QLatin1Char('[') + model.introLine(line) + QLatin1Char(']')};
    return s;
}

// ---- Layout -------------------------------------------------------------------------------

using namespace configuration_report;

constexpr double kTitleSizePt = 15;
constexpr double kSectionSizePt = 11;
constexpr double kTextSizePt = 9;
constexpr double kSectionTitleHeightMm = 7.5;
constexpr double kSectionGapMm = 4.0;
constexpr double kBodyWidthMm = kA4WidthMm - 2 * kMarginMm;
constexpr double kNoteHeightMm = kRowHeightMm;
// Up to this many rows a section is kept on a single page; a longer one only needs its heading and
// this many rows to fit where it starts.
constexpr int kKeptTogetherRows = 16;

class PageWriter {
public:
    // The first page is opened at construction, so page() and pages_.last() always have a page to
    // refer to.
    explicit PageWriter(const ConfigurationReport& report) : report_(report) { newPage(); }

    QList<ReportPage> finish(int language)
    {
        // The count is known only here, after every section has been laid out, which is why the
        // footers are added last.
        const int count = static_cast<int>(pages_.size());
        for (int i = 0; i < count; ++i) {
            ReportPage& page = pages_[i];
            // Each footer has a rule 1.5 mm above the footer line, the report title on the left
            // half, and "page i of count" on the right half.
            page.elements << ReportElement::line({kMarginMm, kFooterTopMm - 1.5}, {kA4WidthMm - kMarginMm, kFooterTopMm - 1.5});
            page.elements << ReportElement::label({kMarginMm, kFooterTopMm, kBodyWidthMm / 2, kRowHeightMm}, report_.title,
                                                  ReportFontFamily::Arial, 8);
            ReportElement number = ReportElement::label({kMarginMm + kBodyWidthMm / 2, kFooterTopMm, kBodyWidthMm / 2, kRowHeightMm},
                                                        uiText(language, row::kPageOf).arg(i + 1).arg(count),
                                                        ReportFontFamily::Arial, 8, ReportFont::Plain, ReportAlign::Right);
            number.name = QStringLiteral("PageNumber");
            page.elements << number;
        }
        return pages_;
    }

    // Space left on the current page, measured from the current position down to kBodyBottomMm.
    double remaining() const { return kBodyBottomMm - y_; }
    void newPage()
    {
        pages_.append(ReportPage{kA4WidthMm, kA4HeightMm, {}});
        y_ = kMarginMm;
    }
    void ensure(double height)
    {
        if (remaining() < height)
            newPage();
    }
    // Places a label at the current position without moving it; callers call advance themselves,
    // which lets several labels share one line, as the header caption and its value do.
    void text(const QString& t, double size, int style, double height, double x = kMarginMm, double width = kBodyWidthMm,
              ReportAlign align = ReportAlign::Left)
    {
        ReportElement e = ReportElement::label({x, y_, width, height}, t, ReportFontFamily::Arial, size, style, align);
        e.clipped = true;
        page().elements << e;
    }
    void advance(double h) { y_ += h; }
    void rule(double x0, double x1, double width = kThinPenMm)
    {
        page().elements << ReportElement::line({x0, y_}, {x1, y_}, width);
    }
    ReportPage& page() { return pages_.last(); }
    double y() const { return y_; }

private:
    const ConfigurationReport& report_;
    QList<ReportPage> pages_;
    double y_ = kMarginMm;
};

void writeHeader(PageWriter& w, const ConfigurationReport& report)
{
    w.text(report.title, kTitleSizePt, ReportFont::Bold, 9);
    // The caption takes a bold column 50 mm wide and the value fills the rest; each header line
    // advances 0.2 mm more than its label height.
    w.advance(10);
    for (const auto& [caption, value] : report.headerFields) {
        w.text(caption + QLatin1Char(':'), kTextSizePt + 1, ReportFont::Bold, kRowHeightMm + 0.6, kMarginMm, 50);
        w.text(value, kTextSizePt + 1, ReportFont::Plain, kRowHeightMm + 0.6, kMarginMm + 50, kBodyWidthMm - 50);
        w.advance(kRowHeightMm + 0.8);
    }
    w.advance(2);
    w.rule(kMarginMm, kA4WidthMm - kMarginMm, kPen2Mm);
    w.advance(kSectionGapMm);
}

double tableWidth(const ReportSection& s)
{
    double width = 0;
    for (const ReportColumn& c : s.columns)
        width += c.widthMm;
    // The sum is capped at the body width: the codes grid sums 22 + 10 × 15.8 = 180 mm before the
    // cap.
    return std::min(width, kBodyWidthMm);
}

void writeTableHeading(PageWriter& w, const ReportSection& s, bool continued, int language)
{
    // On a continuation page the title carries the "continued" text and the notes are not
    // repeated, but the column headings are printed again.
    w.text(continued ? s.title + QLatin1Char(' ') + uiText(language, row::kContinued) : s.title, kSectionSizePt,
           ReportFont::Bold, kSectionTitleHeightMm);
    w.advance(kSectionTitleHeightMm);
    if (!continued)
        for (const QString& note : s.notesBefore) {
            w.text(note, kTextSizePt - 0.5, ReportFont::Italic, kNoteHeightMm);
            w.advance(kNoteHeightMm);
        }
    if (s.columns.isEmpty())
        return;
    double x = kMarginMm;
    for (const ReportColumn& c : s.columns) {
        // Every heading is inset by 1 mm on each side inside its column, the same inset the row
        // cells use.
        w.text(c.heading, kTextSizePt, ReportFont::Bold, kRowHeightMm, x + 1, c.widthMm - 2, c.align);
        x += c.widthMm;
    }
    w.advance(kRowHeightMm + 0.4);
    w.rule(kMarginMm, kMarginMm + tableWidth(s), kPen2Mm);
    w.advance(0.6);
}

void writeSection(PageWriter& w, const ReportSection& s, int language)
{
    const double notesHeight = static_cast<double>(s.notesBefore.size()) * kNoteHeightMm;
    // This estimate matches what writeTableHeading advances: the title, one line per note, and for
    // a table the column heading row plus 0.4 mm and 0.6 mm.
    const double headingHeight = kSectionTitleHeightMm + notesHeight + (s.columns.isEmpty() ? 0 : kRowHeightMm + 1);
    // A short table stays on one page; a long one starts where its title, notes, column
    // headings and first rows fit.
    const double wholeHeight = headingHeight + static_cast<double>(s.rows.size() + s.notesAfter.size()) * kRowHeightMm;
    // For example the hotel grid's 10 rows and its note must fit whole where it starts, while the
    // codes grid's 26 rows need only the heading and 16 rows to fit.
    if (s.rows.size() <= kKeptTogetherRows)
        w.ensure(wholeHeight);
    else
        w.ensure(headingHeight + kKeptTogetherRows * kRowHeightMm);
    writeTableHeading(w, s, false, language);
    for (int r = 0; r < s.rows.size(); ++r) {
        // When a row no longer fits, a new page starts with the continued heading before the row
        // is drawn.
        if (w.remaining() < kRowHeightMm) {
            w.newPage();
            writeTableHeading(w, s, true, language);
        }
        double x = kMarginMm;
        for (int c = 0; c < s.columns.size(); ++c) {
            const ReportColumn& column = s.columns[c];
            // QStringList::value gives an empty string for a row that is shorter than the columns;
            // the first column is printed bold.
            w.text(s.rows[r].value(c), kTextSizePt, c == 0 ? ReportFont::Bold : ReportFont::Plain, kRowHeightMm, x + 1,
                   column.widthMm - 2, column.align);
            x += column.widthMm;
        }
        w.advance(kRowHeightMm);
        // A thin rule follows every fifth row but never the last: 26 rows get rules after rows 5,
        // 10, 15, 20 and 25.
        if (r % 5 == 4 && r + 1 < s.rows.size())
            w.rule(kMarginMm, kMarginMm + tableWidth(s));
    }
    for (const QString& note : s.notesAfter) {
        // Each note after the table is checked on its own, so notes can move to a new page without
        // the heading being repeated.
        w.ensure(kNoteHeightMm);
        w.text(note, kTextSizePt - 0.5, ReportFont::Italic, kNoteHeightMm);
        w.advance(kNoteHeightMm);
    }
    w.advance(kSectionGapMm);
}

} // namespace

ConfigurationReport configurationReport(const SettingsModel& model, int centralVersionCode,
                                        const ReportHeaderFacts& facts, int language, bool withCodes)
{
    ConfigurationReport report;
    report.withCodes = withCodes;
    report.title = uiText(language, row::kTitle);
    // The header lines come in this order: description, central unit, code table, date, and the
    // serial number only when one is given.
    report.headerFields << std::pair{word(language, row::kDescription), model.description()};
    const CentralVersion* version = findCentralVersion(centralVersionCode);
    report.headerFields << std::pair{word(language, row::kCentralUnit),
                                     version ? QString::fromLatin1(version->radioCaption).trimmed()
                                             : QString::number(centralVersionCode)};
    report.headerFields << std::pair{word(language, row::kCodeTable), model.codeTableNumber()};
    report.headerFields << std::pair{word(language, row::kDate), facts.date.toString(Qt::ISODate)};
    if (!facts.serialNumber.isEmpty())
        report.headerFields << std::pair{word(language, row::kSerialNumber), facts.serialNumber};

    // The section order is fixed, and the codes section is always present, even when it holds only
    // its note.
    report.sections << codesSection(model, language, withCodes) << hotelSection(model, language)
                    << parametersSection(model, language) << ringingSection(model, language)
                    << extraNumbersSection(model, language) << inputAndModulesSection(model, language)
                    << optionsSection(model, language) << introSection(model, language);
    return report;
}

QList<ReportPage> configurationReportPages(const ConfigurationReport& report, int language)
{
    PageWriter writer(report);
    // The header goes on the first page, the sections follow in order, and the footers are added
    // last in finish.
    writeHeader(writer, report);
    for (const ReportSection& section : report.sections)
        writeSection(writer, section, language);
    return writer.finish(language);
}

} // namespace velx

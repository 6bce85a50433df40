// The configuration report as data and as pages: what it says, page numbers, tables that run
// over a page break, and the copy without codes.

#include "report/configuration_report.h"

#include "editor/settings_model.h"
#include "ui_language/interface_strings.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace velx;

namespace {

// A building with many apartments whose ringing differs from the defaults, so that the
// ringing table runs over at least one page break.
SettingsModel busyBuilding(int language)
{
    SettingsModel model(language);
    model.applyVersionRules(161);
    model.applyCodeTable(1234);
    model.setDescription(QStringLiteral("Lipowa 7, klatka B"));
    // Odd apartments 1 to 199 get five rings, which makes 100 apartments and matches the row count
    // checked for the ringing table.
    for (int apartment = 1; apartment <= 200; apartment += 2)
        model.setRingingValue(apartment, RingingColumn::Rings, 5);
    return model;
}

QStringList labelTexts(const ReportPage& page)
{
    // Only non-empty labels are gathered, in element order, so the first entry is the page's first
    // label.
    QStringList texts;
    for (const ReportElement& e : page.elements) {
        if (e.kind == ReportElement::Kind::Label && !e.text.isEmpty())
            texts << e.text;
    }
    return texts;
}

QSet<QString> allTexts(const QList<ReportPage>& pages)
{
    // The set drops order and duplicates, so it can only tell whether a text appears somewhere.
    QSet<QString> texts;
    for (const ReportPage& page : pages)
        for (const QString& text : labelTexts(page))
            texts.insert(text);
    return texts;
}

TEST(ConfigurationReport, SaysWhatTheSettingsHold)
{
    const SettingsModel model = busyBuilding(kEnglish);
    // The last argument true asks for the copy with codes; the test of the copy without codes
    // passes false.
    const ConfigurationReport report =
        configurationReport(model, 161, {QDate(2026, 12, 13), QStringLiteral("12034507")}, kEnglish, true);
    const QSet<QString> texts = allTexts(configurationReportPages(report, kEnglish));
    for (const char* expected : {"Configuration of the central unit", "Lipowa 7, klatka B", "610/617", "1234",
                                 "2026-12-13", "12034507", "Codes of apartments", "Hotel settings", "Parameters",
                                 "Rings settings", "Additional numbers", "Options of the central unit", "Intro"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    // Every apartment code from 1 to 255 must appear, not only the codes of apartments whose
    // ringing changed.
    for (int apartment = 1; apartment <= 255; ++apartment)
        EXPECT_TRUE(texts.contains(model.code(apartment))) << apartment;
    for (int option = 1; option <= 16; ++option) {
        const int row = model.optionCaptionRow(option);
        // Options without a caption row are skipped, since there is no text to look for.
        if (row != SettingsModel::kNoCaption) {
            EXPECT_TRUE(texts.contains(uiText(kEnglish, row))) << option;
        }
    }
    // Ringing: only the apartments that differ, after a note that says so.
    const ReportSection& ringing = report.sections[3];
    EXPECT_EQ(ringing.rows.size(), 100);
    EXPECT_EQ(ringing.rows.first().first(), QStringLiteral("1"));
    EXPECT_EQ(ringing.rows.first()[1], QStringLiteral("5"));
    EXPECT_TRUE(ringing.notesBefore.first().startsWith(QStringLiteral("Only apartments whose ringing settings differ")));
    // A file carries no serial number: the line is left out.
    const ConfigurationReport fromFile = configurationReport(model, 161, {QDate(2026, 12, 13), {}}, kEnglish, true);
    for (const auto& field : fromFile.headerFields)
        EXPECT_NE(field.first, uiText(kEnglish, 961));
}

TEST(ConfigurationReport, EveryPageIsNumberedAndASplitTableRepeatsItsHeadings)
{
    for (const int language : {kPolish, kEnglish, kGerman}) {
        SCOPED_TRACE(language);
        const SettingsModel model = busyBuilding(language);
        const QList<ReportPage> pages =
            configurationReportPages(configurationReport(model, 161, {QDate(2026, 1, 2), {}}, language, true), language);
        ASSERT_GE(pages.size(), 3);
        int continued = 0;
        for (int i = 0; i < pages.size(); ++i) {
            const QStringList texts = labelTexts(pages[i]);
            // Text 962 takes the one-based page index and the page count, so every page must state
            // its own position out of the total.
            EXPECT_TRUE(texts.contains(uiText(language, 962).arg(i + 1).arg(pages.size()))) << i;
            // Nothing runs into the foot of the page.
            for (const ReportElement& e : pages[i].elements) {
                // The page number is exempt, and anything that starts within 2 mm above the footer
                // counts as part of it. The 0.01 allowance absorbs rounding in the layout.
                if (e.kind == ReportElement::Kind::Label && e.name != QLatin1String("PageNumber")
                    && e.rect.top() < configuration_report::kFooterTopMm - 2) {
                    EXPECT_LE(e.rect.bottom(), configuration_report::kBodyBottomMm + 0.01) << e.text.toStdString();
                }
            }
            // A page that goes on with a table starts with its title and its column headings.
            const QString suffix = QLatin1Char(' ') + uiText(language, 967);
            // Only pages whose first label ends with the continuation suffix are checked; the
            // other pages start fresh sections.
            if (!texts.first().endsWith(suffix))
                continue;
            ++continued;
            EXPECT_EQ(texts.first(), uiText(language, 281).trimmed() + suffix);
            // The next five labels must be the column headings 940 and 300 to 303, repeated from
            // the table's first page.
            EXPECT_EQ(texts.mid(1, 5), (QStringList{uiText(language, 940), uiText(language, 300), uiText(language, 301),
                                                    uiText(language, 302), uiText(language, 303)}));
        }
        // The 100 ringing rows must force at least one continued page in every language.
        EXPECT_GE(continued, 1);
    }
}

TEST(ConfigurationReport, TheCopyWithoutCodesHoldsNone)
{
    SettingsModel model = busyBuilding(kEnglish);
    const QList<ReportPage> pages =
        configurationReportPages(configurationReport(model, 161, {QDate(2026, 1, 2), {}}, kEnglish, false), kEnglish);
    const QSet<QString> texts = allTexts(pages);
    EXPECT_TRUE(texts.contains(uiText(kEnglish, 964)));
    for (int apartment = 1; apartment <= 255; ++apartment) {
        // Codes equal to the installer password are skipped, because that same text can appear as
        // the password.
        if (model.code(apartment) != model.parameter(ParameterRow::InstallerPassword)) {
            EXPECT_FALSE(texts.contains(model.code(apartment))) << apartment;
        }
    }
}

TEST(ConfigurationReport, DefaultRingingIsSaidInOneLine)
{
    const SettingsModel model(kEnglish);
    // A fresh model keeps the default ringing, so the section has no rows and carries only note
    // 966.
    const ConfigurationReport report = configurationReport(model, 53, {QDate(2026, 1, 2), {}}, kEnglish, true);
    const ReportSection& ringing = report.sections[3];
    EXPECT_TRUE(ringing.rows.isEmpty());
    EXPECT_EQ(ringing.notesBefore, QStringList{uiText(kEnglish, 966)});
}

} // namespace

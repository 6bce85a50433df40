// The help window's quick reference: made from the program's own tables in every interface
// language, with the option captions of the central unit chosen.

#include "service_tools/quick_reference.h"

#include "editor/field_limits.h"
#include "editor/settings_model.h"
#include "ui_language/interface_strings.h"

#include <gtest/gtest.h>

using namespace velx;

namespace {

TEST(QuickReference, ShowsTheOptionCaptionsOfEachCentralUnitInEachLanguage)
{
    // Each version and language pair builds its own model, so version rules never carry over from
    // one pair to the next.
    for (const int version : {53, 60, 155, 161}) {
        for (const int language : {kPolish, kEnglish, kGerman, kSlovak}) {
            SCOPED_TRACE(testing::Message() << "version " << version << " language " << language);
            SettingsModel model(language);
            model.applyVersionRules(version);
            const QString text = quickReference(model, language);
            const QStringList lines = text.split(QLatin1Char('\n'));
            for (int option = 1; option <= 16; ++option) {
                const int row = model.optionCaptionRow(option);
                // Options without a caption row must still be listed, with text 981 in place of a
                // caption.
                const QString expected = row == SettingsModel::kNoCaption
                                             ? uiText(language, 981)
                                             : uiText(language, row);
                // Lines are matched by prefix (four spaces, the option number, a colon and the
                // caption), which leaves the rest of the line free, as in "    8: Reset
                // possibility; default Yes".
                const QString start = QStringLiteral("    %1: %2").arg(option).arg(expected);
                EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(start); }))
                    << start.toStdString();
            }
            // The keypad functions the program knows, and no others.
            EXPECT_TRUE(text.contains(uiText(language, 980).arg(QStringLiteral("16"), QStringLiteral("1"), QStringLiteral("8"))));
            EXPECT_TRUE(text.contains(uiText(language, 980).arg(QStringLiteral("17"), QStringLiteral("9"), QStringLiteral("16"))));
            // The part of text 980 before its first placeholder must occur exactly twice, so the
            // two lines above are the only keypad functions listed.
            EXPECT_EQ(text.count(uiText(language, 980).section(QLatin1Char('%'), 0, 0)), 2);
        }
    }
}

TEST(QuickReference, ParametersAndRingingComeFromTheLimitsTableWithTheirDefaults)
{
    SettingsModel model(kEnglish);
    model.applyVersionRules(161);
    // Values the user holds are not defaults: the reference shows what New would give.
    model.setParameter(ParameterRow::InstallerPassword, QStringLiteral("1111"));
    const QString text = quickReference(model, kEnglish);
    // The expected ranges come from each field's offered minimum and maximum, so these checks
    // follow the limits table instead of fixed numbers.
    const auto limits = [](Field f) {
        const FieldLimits& l = fieldLimits(f);
        return QStringLiteral("%1..%2").arg(l.offered.minimum).arg(l.offered.maximum);
    };
    EXPECT_TRUE(text.contains(QStringLiteral("  Unipho. address - from: %1; default 1").arg(limits(Field::AddressFrom))));
    EXPECT_TRUE(text.contains(QStringLiteral("  Shift: %1; default 0").arg(limits(Field::Shift))));
    EXPECT_TRUE(text.contains(QStringLiteral("  Delay [s]: %1, step 10; default 0").arg(limits(Field::Delay))));
    EXPECT_TRUE(text.contains(QStringLiteral("  Instalator password: 4 digits; default 7310")));
    EXPECT_TRUE(text.contains(QStringLiteral("  Administrator code 1: 6 digits or none; default none")));
    EXPECT_TRUE(text.contains(QStringLiteral("  Months to service: 1..50 (50: Service function off); default 50")));
    EXPECT_TRUE(text.contains(QStringLiteral("  Central language: basic or second; default basic")));
    EXPECT_TRUE(text.contains(QStringLiteral("  RN: %1; default 2").arg(limits(Field::Rings))));
    EXPECT_TRUE(text.contains(QStringLiteral("  RT: %1; default 3").arg(limits(Field::Tone))));
    EXPECT_TRUE(text.contains(QStringLiteral("  OpI: 0..1; default 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("    8: Reset possibility; default Yes")));
    EXPECT_FALSE(text.contains(QStringLiteral("1111")));
}

} // namespace

// velx-cli export-codes, import-codes-csv and report, run as a user would: codes through a
// spreadsheet file and back, and the configuration report of the demo building as pdftotext
// reads it.

#include "cli_support.h"

#include "codes/codes_csv.h"
#include "session/settings_session.h"
#include "editor/settings_model.h"
#include "ui_language/interface_strings.h"

#include <QProcess>
#include <QRegularExpression>

namespace velx::testing {
namespace {

// Path to the demo building's settings file, built from EXAMPLES_DIR at compile time; the tests
// only pass it to velx-cli or open it through loaded().
const QString kDemo = QStringLiteral(EXAMPLES_DIR "/demo-building.vel");

// Opens the file through an English SettingsSession with OpenPolicy::KeepProgramVersion and
// returns a copy of its model. A failed open is only a non-fatal failure naming the path, so the
// model is returned anyway and the caller's later checks run on whatever the session holds.
SettingsModel loaded(const QString& path)
{
    SettingsSession session(kEnglish);
    const OpenOutcome outcome = session.open(path, OpenPolicy::KeepProgramVersion);
    EXPECT_TRUE(outcome.loaded()) << path.toStdString();
    return session.model();
}

// Runs the pdftotext given by VELX_PDFTOTEXT with -layout and returns its standard output as
// UTF-8; "-" as the output name sends the text to stdout. Page 0 extracts the whole document, and
// a positive page limits it to that one page through -f and -l. Success is not checked: after the
// 60 s wait whatever was read is returned, often nothing, which then fails the caller's contains
// checks.
QString pdfText(const QString& pdf, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << pdf << QStringLiteral("-");
    QProcess process;
    process.start(QStringLiteral(VELX_PDFTOTEXT), args);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Returns the whole file, or an empty array when it cannot be opened, so a missing file shows up
// as a failed comparison rather than an abort.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PaperworkCli, ExportedCodesImportIntoAFreshFileUnchanged)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("codes.csv"));
    const QString fresh = dir.filePath(QStringLiteral("fresh.vel"));
    CliRun run = runCli({QStringLiteral("--language"), QStringLiteral("0"), QStringLiteral("export-codes"), kDemo, csv});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray bytes = readAll(csv);
    // The export starts with a UTF-8 byte-order mark and a ';'-separated header row ending in
    // CRLF, as a spreadsheet saves it.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFLokal;Kod\r\n"));
    ASSERT_EQ(runCli({QStringLiteral("new"), fresh}).exitCode, 0);
    run = runCli({QStringLiteral("import-codes-csv"), csv, fresh});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // One row for each apartment the demo unit supports (its handset address range).
    const SettingsModel demo = loaded(kDemo);
    const ApartmentRange range = supportedApartments(demo);
    // The count is inclusive of both ends: a range of 1..64 would report "Codes imported: 64."
    EXPECT_EQ(run.out.trimmed(), QStringLiteral("Codes imported: %1.").arg(range.last - range.first + 1));
    // Every data row and the header end in CRLF, so the count is the number of rows plus one: 65
    // for a range of 1..64.
    EXPECT_EQ(bytes.count("\r\n"), range.last - range.first + 2);
    const SettingsModel taken = loaded(fresh);
    for (int apartment = range.first; apartment <= range.last; ++apartment)
        EXPECT_EQ(taken.code(apartment), demo.code(apartment)) << apartment;
}

TEST(PaperworkCli, ASpreadsheetsFileWithARangeAndARefusalThatChangesNothing)
{
    QTemporaryDir dir;
    const QString into = dir.filePath(QStringLiteral("into.vel"));
    ASSERT_EQ(runCli({QStringLiteral("new"), into}).exitCode, 0);
    const QByteArray before = readAll(into);
    // As a spreadsheet saves it: byte-order mark, ';', leading zeros lost, Windows line ends.
    const QString csv = dir.filePath(QStringLiteral("saved.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBFMieszkanie;Kod\r\n3;7\r\n1;427\r\n2;12345\r\n");
    file.close();
    CliRun run = runCli({QStringLiteral("import-codes-csv"), csv, into});
    // A bad row refuses the whole import with exit 3, apart from the usage errors below, which
    // exit 2.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Line 4: the code \"12345\" is not four digits. Nothing was imported.")))
        << run.err.toStdString();
    // Byte equality shows the refusal is all or nothing: the valid rows for apartments 3 and 1
    // ahead of the bad line are not stored either.
    EXPECT_EQ(readAll(into), before);

    // Truncate so the shorter new content fully replaces the earlier bytes.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Apartment 200 lies outside --range 1-3, so its row is passed over and does not refuse the
    // file.
    file.write("\xEF\xBB\xBFMieszkanie;Kod\r\n3;7\r\n1;427\r\n200;9999\r\n");
    file.close();
    run = runCli({QStringLiteral("import-codes-csv"), csv, into, QStringLiteral("--range"), QStringLiteral("1-3")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const SettingsModel taken = loaded(into);
    // Codes that lost their leading zeros are padded back to four digits: "427" becomes "0427" and
    // "7" becomes "0007".
    EXPECT_EQ(taken.code(1), QStringLiteral("0427"));
    EXPECT_EQ(taken.code(3), QStringLiteral("0007"));
    EXPECT_NE(taken.code(200), QStringLiteral("9999"));

    // A range whose start is above its end is a usage error (exit 2), and so is an export whose
    // CSV target is the settings file itself.
    EXPECT_EQ(runCli({QStringLiteral("import-codes-csv"), csv, into, QStringLiteral("--range"), QStringLiteral("9-3")}).exitCode, 2);
    EXPECT_EQ(runCli({QStringLiteral("export-codes"), into, into}).exitCode, 2);
}

TEST(PaperworkCli, TheReportOfTheDemoBuildingHoldsItsCodesCaptionsAndDescription)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    CliRun run = runCli({QStringLiteral("report"), kDemo, QStringLiteral("--language"), QStringLiteral("1"),
                         QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString text = pdfText(pdf);
    // Splitting into whitespace-separated words makes a code match only as a whole token, not
    // inside a longer number.
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    SettingsModel demo = loaded(kDemo);
    // The report is compared with the model after the version-161 rules are applied, so every
    // value is checked as the report prints it.
    demo.applyVersionRules(161);
    ASSERT_FALSE(demo.description().isEmpty());
    EXPECT_TRUE(text.simplified().contains(demo.description().simplified())) << text.toStdString();
    for (int apartment = 1; apartment <= 255; ++apartment)
        EXPECT_TRUE(words.contains(demo.code(apartment))) << apartment;
    for (int option = 1; option <= 16; ++option) {
        // Only options that have a caption row are checked, against that row's English interface
        // text.
        if (demo.optionCaptionRow(option) != SettingsModel::kNoCaption) {
            EXPECT_TRUE(text.simplified().contains(uiText(kEnglish, demo.optionCaptionRow(option)).simplified())) << option;
        }
    }

    // pdftotext ends each page with a form feed, so the number of '\f' characters is the page
    // count.
    const int pages = text.count(QLatin1Char('\f'));
    ASSERT_GE(pages, 2);
    // Each page is extracted on its own, so its "page N of M" footer must sit on that very page.
    for (int page = 1; page <= pages; ++page)
        EXPECT_TRUE(pdfText(pdf, page).contains(QStringLiteral("page %1 of %2").arg(page).arg(pages))) << page;
    // A table that runs over a page break starts again on the next page with its title and
    // its column headings (in the demo building the ringing settings do).
    const QRegularExpression continued(QStringLiteral("^(.*) \\(continued\\)"));
    int split = 0;
    for (int page = 2; page <= pages; ++page) {
        const QString pageText = pdfText(pdf, page).simplified();
        // The pattern is anchored at the start of the simplified page text, so a continuation
        // title counts only as the first thing on the page.
        const QRegularExpressionMatch match = continued.match(pageText);
        if (!match.hasMatch())
            continue;
        ++split;
        const QString title = match.captured(1);
        // Only these two tables may run over a page break; any other title gets empty headings and
        // fails the next check.
        const QString headings = title == QLatin1String("Rings settings") ? QStringLiteral("Apartment RN RT L-s OpI")
                                 : title == QLatin1String("Parameters")   ? QStringLiteral("Parameters Value")
                                                                          : QString();
        EXPECT_FALSE(headings.isEmpty()) << "unexpected split table " << title.toStdString();
        EXPECT_TRUE(pageText.startsWith(title + QStringLiteral(" (continued) ") + headings + QLatin1Char(' ')))
            << pageText.toStdString();
    }
    EXPECT_GE(split, 1);
}

TEST(PaperworkCli, TheReportWithoutCodesHoldsNone)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("public.pdf"));
    CliRun run = runCli({QStringLiteral("report"), kDemo, QStringLiteral("--no-codes"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("The codes are left out of this copy.")));
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const SettingsModel demo = loaded(kDemo);
    for (int apartment = 1; apartment <= 255; ++apartment) {
        // An apartment whose code equals the installer password is skipped, because the same
        // digits may still be printed as that parameter's value.
        if (demo.code(apartment) != demo.parameter(ParameterRow::InstallerPassword)) {
            EXPECT_FALSE(words.contains(demo.code(apartment))) << apartment;
        }
    }
    // Both an output PDF path equal to the input file and a missing --pdf are usage errors (exit
    // 2).
    EXPECT_EQ(runCli({QStringLiteral("report"), kDemo, QStringLiteral("--pdf"), kDemo}).exitCode, 2);
    EXPECT_EQ(runCli({QStringLiteral("report"), kDemo}).exitCode, 2);
}

} // namespace
} // namespace velx::testing

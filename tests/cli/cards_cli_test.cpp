// velx-cli cards and code-sheet: the PDF's text as pdftotext extracts it, and the positions of
// the sheets' frames and rules measured on a picture of the page (pdftoppm), against the
// layout in millimetres.

#include "cli_support.h"
#include "ui_language/result_words.h"

#include "session/settings_session.h"
#include "editor/settings_model.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>

namespace velx::testing {
namespace {

constexpr int kDpi = 200;
// At 200 dpi one pixel is 25.4 / 200 = 0.127 mm. Every pixel-to-millimetre conversion below goes
// through this.
constexpr double kMmPerPixel = 25.4 / kDpi;

// Poppler's tools, found when the build was configured.
QString tool(const char* path, const char* name)
{
    const QString found = QString::fromUtf8(path);
    // A CMake lookup that failed leaves a value ending in -NOTFOUND. ADD_FAILURE does not stop the
    // test, so the path is still returned and the tool run that follows fails too.
    if (found.isEmpty() || found.endsWith(QLatin1String("-NOTFOUND")))
        ADD_FAILURE() << name << " was not found when the build was configured: install poppler-utils "
                      << "(scripts/deps.sh) and configure again.";
    return found;
}

struct Settings {
    // By default the file covers addresses 1..255, with shift 0, direction Yes and code table 0.
    int first = 1, last = 255, shift = 0;
    bool directionYes = true;
    int table = 0;
};

QString writeSettings(const QTemporaryDir& dir, const Settings& s)
{
    SettingsSession session(1);
    SettingsModel& model = session.model();
    // The code table is applied first and the parameters are set after it. The edit is committed
    // before save is called.
    model.applyCodeTable(s.table);
    model.setParameter(ParameterRow::AddressFrom, QString::number(s.first));
    model.setParameter(ParameterRow::AddressTo, QString::number(s.last));
    model.setParameter(ParameterRow::Shift, QString::number(s.shift));
    // Option list 6 carries the shift direction: 1 for Yes, 0 for No.
    model.setListValue(optionList(6), s.directionYes ? 1 : 0);
    const QString path = dir.filePath(QStringLiteral("in.vel"));
    session.commitEdit();
    const Failure error = session.save(path);
    EXPECT_FALSE(error) << failureText(kEnglish, error).toStdString();
    return path;
}

QString pdfText(const QString& pdf)
{
    QProcess process;
    // -layout keeps the text's columns in place, and "-" sends the text to stdout.
    process.start(tool(VELX_PDFTOTEXT, "pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text inside a rectangle of the page (mm), with its white space squeezed.
QString pdfTextIn(const QString& pdf, const QRectF& mm)
{
    // Millimetres become PDF points, 72 per inch, e.g. 10 mm gives 28.35, rounded to 28. With -r
    // 72 one pixel is one point, so -x, -y, -W and -H crop in points.
    const auto points = [](double v) { return QString::number(qRound(v / 25.4 * 72)); };
    QProcess process;
    process.start(tool(VELX_PDFTOTEXT, "pdftotext"),
                  {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-x"), points(mm.x()), QStringLiteral("-y"),
                   points(mm.y()), QStringLiteral("-W"), points(mm.width()), QStringLiteral("-H"), points(mm.height()), pdf,
                   QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

QRectF cardRect(int k)
{
    // Cards sit two to a row, 94.99 by 55.03 mm, from a 10 mm margin. For example, k = 3 is column
    // 0, row 1, so its corner is at (10, 65.03).
    return {10.0 + ((k - 1) % 2) * 94.99, 10.0 + ((k - 1) / 2) * 55.03, 94.99, 55.03};
}

QImage pageImage(const QString& pdf)
{
    // With -singlefile, pdftoppm writes prefix.png with no page number added.
    const QString prefix = pdf + QStringLiteral("-page");
    QProcess process;
    process.start(tool(VELX_PDFTOPPM, "pdftoppm"),
                  {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                   prefix});
    process.waitForFinished(60000);
    return QImage(prefix + QStringLiteral(".png"));
}

// A grey value below 160 of 255 counts as ink.
bool dark(QRgb pixel) { return qGray(pixel) < 160; }

// Positions (mm) of the lines that run along the page for at least `minimumMm`: vertical ones
// (columns) or horizontal ones (rows), each taken at the centre of its run of pixels.
QList<double> lines(const QImage& image, bool vertical, double minimumMm)
{
    const int across = vertical ? image.width() : image.height();
    const int along = vertical ? image.height() : image.width();
    // The length is turned into pixels by truncation, e.g. 200 mm / 0.127 gives 1574 dark pixels
    // needed on one pixel line.
    const int minimum = int(minimumMm / kMmPerPixel);
    QList<double> found;
    int runStart = -1;
    // i also takes the value `across`, with hit forced false, so a run that reaches the image's
    // edge is still closed and recorded.
    for (int i = 0; i <= across; ++i) {
        bool hit = false;
        if (i < across) {
            int count = 0;
            for (int j = 0; j < along; ++j)
                count += dark(vertical ? image.pixel(i, j) : image.pixel(j, i));
            hit = count >= minimum;
        }
        if (hit && runStart < 0)
            runStart = i;
        if (!hit && runStart >= 0) {
            // The line's position is the centre of its run: pixels 78..81 give (78 + 82) / 2 = 80,
            // which is 10.16 mm.
            found << ((runStart + i) / 2.0) * kMmPerPixel;
            runStart = -1;
        }
    }
    return found;
}

void expectLines(const QList<double>& measured, const QList<double>& expected, const char* what)
{
    SCOPED_TRACE(what);
    // The sizes are asserted first, so the indexing below stays in range. On failure the message
    // lists every measured line to two decimals.
    ASSERT_EQ(measured.size(), expected.size()) << "measured lines: "
                                                << QStringList([&] {
                                                       QStringList l;
                                                       for (double v : measured)
                                                           l << QString::number(v, 'f', 2);
                                                       return l;
                                                   }())
                                                       .join(QLatin1Char(' '))
                                                       .toStdString();
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(measured[i], expected[i], 0.5) << "line " << i;
}

int redPixels(const QImage& image, double leftMm, double topMm, double widthMm, double heightMm)
{
    int count = 0;
    for (int y = int(topMm / kMmPerPixel); y < int((topMm + heightMm) / kMmPerPixel); ++y)
        for (int x = int(leftMm / kMmPerPixel); x < int((leftMm + widthMm) / kMmPerPixel); ++x) {
            const QRgb p = image.pixel(x, y);
            // Only a strongly red pixel counts; grey or black ink does not.
            count += qRed(p) > 200 && qGreen(p) < 90 && qBlue(p) < 90;
        }
    return count;
}

TEST(CardsCli, CardSheetTextAndGeometry)
{
    QTemporaryDir dir;
    // The file covers addresses 1..20 with shift 5. Starting from 15, the ten cards are for
    // addresses 15..24: six of them valid, four beyond 20.
    const QString in = writeSettings(dir, {1, 20, 5, true, 0});
    const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
    const CliRun run = runCli({QStringLiteral("cards"), in, QStringLiteral("--from"), QStringLiteral("15"),
                               QStringLiteral("--address"), QStringLiteral("Main Street 5"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(readAll(pdf).startsWith("%PDF"));

    const QString text = pdfText(pdf);
    EXPECT_EQ(text.count(QStringLiteral("DOOR OPENING INSTRUCTION")), 6) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Address: Main Street 5")), 6);
    SettingsModel model(1);
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        const QRectF card = cardRect(k);
        // Address 14 + k, so card 1 is for address 15 and card 10 is for address 24.
        const int address = 14 + k;
        if (k <= 6) {
            // Shift 5, direction Yes: handset address 15 is apartment 10.
            EXPECT_EQ(pdfTextIn(pdf, {card.x() + 79.11, card.y() + 14.02, 12.17, 9.0}), QString::number(address - 5));
            // Spaces inside the code box are removed before the comparison with the code a fresh
            // model gives for the same address.
            EXPECT_EQ(pdfTextIn(pdf, {card.x() + 60.06, card.y() + 25.14, 31.22, 10.05}).remove(QLatin1Char(' ')),
                      model.code(address));
            EXPECT_EQ(pdfTextIn(pdf, {card.x(), card.y() + 47.0, card.width(), 8.0}), QStringLiteral("Address: Main Street 5"));
        } else {
            EXPECT_EQ(pdfTextIn(pdf, card), QStringLiteral("Uniphone address %1 is not supported! You can change it in "
                                                           "central settings.")
                                                .arg(address));
        }
    }

    const QImage page = pageImage(pdf);
    ASSERT_FALSE(page.isNull());
    // The page is A4, checked to within 0.3 mm.
    EXPECT_NEAR(page.width() * kMmPerPixel, 210.0, 0.3);
    EXPECT_NEAR(page.height() * kMmPerPixel, 297.0, 0.3);
    // The vertical borders are at 10, 10 + 94.99 and 10 + 2 × 94.99 mm. Horizontal borders are at
    // 10 + n × 55.03 mm for the five card rows.
    expectLines(lines(page, true, 200.0), {10.0, 104.99, 199.98}, "card columns");
    expectLines(lines(page, false, 150.0), {10.0, 65.03, 120.06, 175.09, 230.12, 285.15}, "card rows");
    // Cards 7..10 (addresses 21..24) are covered in red, cards 1..6 are not.
    for (int k = 1; k <= 10; ++k) {
        const double left = 10.0 + ((k - 1) % 2) * 94.99, top = 10.0 + ((k - 1) / 2) * 55.03;
        // More than 100 red pixels counts as covered in red.
        EXPECT_EQ(redPixels(page, left, top, 94.99, 55.03) > 100, k >= 7) << "card " << k;
    }
}

TEST(CardsCli, ShiftDirectionNoAddsTheShift)
{
    QTemporaryDir dir;
    const QString in = writeSettings(dir, {1, 255, 5, false, 0});
    const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
    // Direction No from 20: addresses 20..29 plus shift 5 give apartments 25..34.
    const CliRun run = runCli({QStringLiteral("cards"), in, QStringLiteral("--from"), QStringLiteral("20"),
                               QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString simplified = pdfText(pdf).simplified();
    for (int apartment = 25; apartment <= 34; ++apartment)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("\\b%1\\b").arg(apartment)).match(simplified).hasMatch())
            << apartment;
}

TEST(CardsCli, CodeSheetTextAndGeometry)
{
    QTemporaryDir dir;
    // All addresses, with no shift, on code table 7.
    const QString in = writeSettings(dir, {1, 255, 0, true, 7});
    const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
    const CliRun run = runCli({QStringLiteral("code-sheet"), in, QStringLiteral("--address"), QStringLiteral("Oak Road 1"),
                               QStringLiteral("--pdf"), pdf, QStringLiteral("--language"), QStringLiteral("2")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Codetabelle Nr."))) << text.toStdString(); // German, row 516
    EXPECT_TRUE(text.contains(QStringLiteral("Oak Road 1")));
    // The number box of the header holds the table number without leading zeros.
    EXPECT_EQ(pdfTextIn(pdf, {10 + 74.08, 8.0 + 1.0, 19.0, 7.5}), QStringLiteral("7"));
    SettingsModel model(1);
    model.applyCodeTable(7);
    // Each code in its cell: column n % 10, row n / 10 of the table block.
    for (int n : {1, 2, 10, 100, 255}) {
        // Take n = 255: column 5, row 25. That gives x = 10 + 62.44 + 60.85 = 133.29 and y = 18.05
        // + 4.76 + 119.06 + 0.3 = 142.17 mm.
        const QRectF cell{10 + 62.44 + 12.17 * (n % 10), 18.05 + 4.76 + 4.7625 * (n / 10) + 0.3, 12.17, 4.0};
        EXPECT_EQ(pdfTextIn(pdf, cell), model.code(n)) << n;
    }

    const QImage page = pageImage(pdf);
    ASSERT_FALSE(page.isNull());
    QList<double> columns{10 + 48.68, 10 + 62.44};
    for (double x : {74.61, 86.78, 98.95, 111.12, 123.30, 135.47, 147.64, 159.81, 171.98})
        columns << 10 + x;
    // That makes twelve columns: the frame's left edge, the edge of the code block, nine digit
    // separators and the right edge at 194.41 mm.
    columns << 10 + 48.68 + 135.73;
    expectLines(lines(page, true, 110.0), columns, "table columns");
    QList<double> rows{8.0, 8.0 + 8.73, 18.05, 18.05 + 4.76};
    for (int j = 0; j < 25; ++j)
        rows << 18.05 + 9.66 + 4.7625 * j;
    // The foot at 147.70 and the cutting line at 148.50 are about six pixels apart, so they must
    // come out as separate runs.
    rows << 18.05 + 129.65 << 148.5; // the frame's foot, the cutting line
    expectLines(lines(page, false, 120.0), rows, "table rows");
}

TEST(CardsCli, RefusesBadArgumentsAndUnreadableFiles)
{
    QTemporaryDir dir;
    const QString in = writeSettings(dir, {});
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    struct Case {
        QStringList args;
        int exitCode;
    };
    // Exit 2 covers refused arguments: from 247 or 0, a missing --from or --pdf, an unknown
    // --colour. Exit 3 covers a file that cannot be read or written.
    const Case cases[] = {
        {{QStringLiteral("cards"), in, QStringLiteral("--from"), QStringLiteral("247"), QStringLiteral("--pdf"), pdf}, 2},
        {{QStringLiteral("cards"), in, QStringLiteral("--from"), QStringLiteral("0"), QStringLiteral("--pdf"), pdf}, 2},
        {{QStringLiteral("cards"), in, QStringLiteral("--pdf"), pdf}, 2},
        {{QStringLiteral("code-sheet"), in}, 2},
        {{QStringLiteral("code-sheet"), in, QStringLiteral("--pdf"), pdf, QStringLiteral("--colour")}, 2},
        {{QStringLiteral("code-sheet"), dir.filePath(QStringLiteral("missing.vel")), QStringLiteral("--pdf"), pdf}, 3},
        {{QStringLiteral("code-sheet"), in, QStringLiteral("--pdf"), dir.path()}, 3},
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(QLatin1Char(' ')).toStdString() << "\n" << run.err.toStdString();
        // No case leaves a PDF behind, not even a partial one.
        EXPECT_FALSE(QFile::exists(pdf)) << c.args.join(QLatin1Char(' ')).toStdString();
    }
}

} // namespace
} // namespace velx::testing

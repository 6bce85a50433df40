// How long a full repaint of the codes grid and of the ringing grid takes: each grid is
// painted 100 times into a picture at its designed size and twice that size, and the time
// per repaint is printed. For scale, it also prints what generating one code table costs,
// which is what every cell of the codes grid would pay if the table were made per cell.
//
// Runs offscreen: bench_paint (QT_QPA_PLATFORM=offscreen is set when nothing else is).

#include "codes/code_table.h"
#include "settings/codes_grid.h"
#include "settings/ringing_grid.h"

#include <QApplication>
#include <QPixmap>

#include <chrono>
#include <cstdio>

using namespace velx;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsPerRepaint(SettingsGridView& grid, QSize size, int repaints)
{
    grid.resize(size);
    QPixmap picture(size);
    grid.render(&picture); // warm up: fonts, layout
    const auto start = Clock::now();
    for (int i = 0; i < repaints; ++i)
        grid.render(&picture);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / repaints;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int kRepaints = 100;

    SettingsModel model(1);
    model.applyCodeTable(4321);
    for (int n = 1; n <= 255; n += 7)
        model.setCode(n, QStringLiteral("0000")); // some red codes too

    CodesGrid codes(model);
    RingingGrid ringing(model);
    codes.gridModel()->setLanguage(1);
    ringing.gridModel()->setLanguage(1);

    // 1x is each grid's smallest size (its minimum size hint), where its columns are tightest.
    for (int scale : {1, 2}) {
        const QSize codesSize = codes.minimumSizeHint() * scale;
        const QSize ringingSize = ringing.minimumSizeHint() * scale;
        const double codesMs = millisecondsPerRepaint(codes, codesSize, kRepaints);
        const double ringingMs = millisecondsPerRepaint(ringing, ringingSize, kRepaints);
        std::printf("codes grid   (%dx size, %dx%d): %.3f ms per full repaint (%d repaints)\n", scale,
                    codesSize.width(), codesSize.height(), codesMs, kRepaints);
        std::printf("ringing grid (%dx size, %dx%d): %.3f ms per full repaint (%d repaints)\n", scale,
                    ringingSize.width(), ringingSize.height(), ringingMs, kRepaints);
    }

    const auto start = Clock::now();
    constexpr int kTables = 20;
    for (int i = 0; i < kTables; ++i)
        (void)SetCodeTable(i, model.codeSourceTable());
    const double tableMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kTables;
    std::printf("one code table: %.3f ms (x255 cells if made per cell: %.1f ms per repaint)\n", tableMs, tableMs * 255);
    return 0;
}

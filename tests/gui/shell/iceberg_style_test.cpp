// The theme's own style must size and draw the program's widgets exactly as the style sheet the
// theme used to be made of. The sheet is kept here as the reference: the same set of widgets is
// built and painted under Fusion + the theme's palette + that sheet, and again under the
// theme's style alone, and the pictures must agree pixel for pixel (at one and two device
// pixels per pixel), as must the sizes the widgets ask for.

#include "gui/shell/gui_test_support.h"
#include "shell/status_line.h"
#include "shell/theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace velx {
namespace {

// The theme's former application style sheet, word for word.
const char kReferenceSheet[] = R"(
QGroupBox {
    border: 1px solid #9DB1C4;
    border-radius: 4px;
    margin-top: 13px;
    background: #F5F8FB;
}
QGroupBox::title {
    subcontrol-origin: margin;
    left: 8px;
    padding: 0 2px;
    color: #24527D;
}
QPushButton {
    padding: 3px 7px;
}
QToolBar {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #F8FBFD, stop:1 #E3ECF4);
    border-bottom: 1px solid #B9C9D8;
    spacing: 2px;
}
QTabWidget::pane {
    border: 1px solid #9DB1C4;
    background: #F9FBFD;
    top: -1px;
}
QTabBar::tab {
    background: #E2EBF3;
    border: 1px solid #9DB1C4;
    border-bottom: none;
    padding: 3px 10px;
    margin-right: 1px;
    border-top-left-radius: 4px;
    border-top-right-radius: 4px;
}
QTabBar::tab:selected {
    background: #F9FBFD;
    color: #163C5E;
}
QTabBar::tab:!selected {
    margin-top: 2px;
}
QProgressBar {
    border: 1px solid #9DB1C4;
    border-radius: 3px;
    background: #FFFFFF;
    text-align: center;
}
QProgressBar::chunk {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5C9BD1, stop:1 #2F6FA8);
}
QFrame#StatusLine {
    border-top: 1px solid #B9C9D8;
    background: #E6EEF5;
}
)";

// Paints a 12x12 pixmap that is transparent apart from an antialiased disc 9 pixels across, inset
// by 1.5. The icons therefore need no icon theme or resource file, and they come out the same
// under both styles. The colour only tells the icons apart.
QIcon dotIcon(QColor colour)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    return QIcon(pixmap);
}

// A window with one of each of the widgets the theme dresses, in the states the program shows.
std::unique_ptr<QMainWindow> sampleWindow()
{
    // Every widget below is parented, directly or through layouts, up to this window. Returning
    // the unique_ptr keeps them all alive, and destroying it frees them all.
    auto mainWindow = std::make_unique<QMainWindow>();
    auto* tools = mainWindow->addToolBar(QStringLiteral("Files"));
    tools->addAction(dotIcon(Qt::darkGreen), QStringLiteral("New"));
    tools->addAction(dotIcon(Qt::darkBlue), QStringLiteral("Open"));
    tools->addSeparator();
    tools->addAction(dotIcon(Qt::darkRed), QStringLiteral("Save"));
    // The column layout lives in the central widget. The toolbar stays in the main window's own
    // area, so its gradient and bottom border are drawn outside the column.
    auto* window = new QWidget(mainWindow.get());
    mainWindow->setCentralWidget(window);
    auto* column = new QVBoxLayout(window);

    auto* row = new QHBoxLayout;
    auto* files = new QGroupBox(QStringLiteral("Operations on files"), window);
    auto* filesGrid = new QVBoxLayout(files);
    auto* plain = new QPushButton(QStringLiteral("New settings"), files);
    auto* byDefault = new QPushButton(QStringLiteral("Open settings"), files);
    // The default, disabled, checked, icon and menu buttons each put push-button drawing into a
    // different state or add a part, such as the menu indicator. A difference confined to one
    // state still shows up in the pictures.
    byDefault->setDefault(true);
    auto* disabled = new QPushButton(QStringLiteral("Save settings as"), files);
    disabled->setEnabled(false);
    auto* checked = new QPushButton(QStringLiteral("Kept"), files);
    checked->setCheckable(true);
    checked->setChecked(true);
    auto* withIcon = new QPushButton(dotIcon(Qt::darkGreen), QStringLiteral("Read"), files);
    auto* withMenu = new QPushButton(QStringLiteral("More"), files);
    withMenu->setMenu(new QMenu(withMenu));
    for (QWidget* w : {static_cast<QWidget*>(plain), static_cast<QWidget*>(byDefault),
                       static_cast<QWidget*>(disabled), static_cast<QWidget*>(checked),
                       static_cast<QWidget*>(withIcon), static_cast<QWidget*>(withMenu)})
        filesGrid->addWidget(w);
    row->addWidget(files);

    auto* fields = new QGroupBox(QStringLiteral("Save/Open VELX settings"), window);
    auto* fieldsGrid = new QVBoxLayout(fields);
    auto* edit = new QLineEdit(QStringLiteral("1234"), fields);
    auto* combo = new QComboBox(fields);
    combo->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
    auto* radio = new QRadioButton(QStringLiteral("610/617"), fields);
    radio->setChecked(true);
    auto* check = new QCheckBox(QStringLiteral("Hotel system"), fields);
    auto* label = new QLabel(QStringLiteral("Compatible with the module."), fields);
    auto* gauge = new QProgressBar(fields);
    // Text hidden and value 0, so this gauge stands at rest, like a job bar between jobs.
    gauge->setTextVisible(false);
    gauge->setValue(0);
    // The widgets here are of different types, so the casts give the braced list a single element
    // type the loop can deduce.
    for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(combo), static_cast<QWidget*>(radio),
                       static_cast<QWidget*>(check), static_cast<QWidget*>(label), static_cast<QWidget*>(gauge)})
        fieldsGrid->addWidget(w);
    row->addWidget(fields);

    // Checkable, untitled, disabled and flat group boxes each take another route through frame and
    // title drawing. These are a check indicator in the title, no title at all, disabled colours,
    // and a frame reduced to a line.
    auto* choice = new QGroupBox(QStringLiteral("Checkable"), window);
    choice->setCheckable(true);
    auto* choiceGrid = new QVBoxLayout(choice);
    choiceGrid->addWidget(new QLabel(QStringLiteral("Inside"), choice));
    auto* untitled = new QGroupBox(window);
    auto* untitledGrid = new QVBoxLayout(untitled);
    untitledGrid->addWidget(new QPushButton(QStringLiteral("Global"), untitled));
    auto* off = new QGroupBox(QStringLiteral("Disabled"), window);
    auto* offGrid = new QVBoxLayout(off);
    offGrid->addWidget(new QLineEdit(QStringLiteral("off"), off));
    off->setEnabled(false);
    // The arrow tool button is a child of the disabled box, so it is drawn disabled too.
    auto* arrow = new QToolButton(off);
    arrow->setArrowType(Qt::DownArrow);
    offGrid->addWidget(arrow);
    auto* flat = new QGroupBox(QStringLiteral("Flat"), window);
    flat->setFlat(true);
    auto* flatGrid = new QVBoxLayout(flat);
    flatGrid->addWidget(new QLabel(QStringLiteral("Plain"), flat));
    auto* side = new QVBoxLayout;
    side->addWidget(choice);
    side->addWidget(untitled);
    side->addWidget(off);
    side->addWidget(flat);
    row->addLayout(side);
    column->addLayout(row);

    auto* tabs = new QTabWidget(window);
    const QStringList titles{QStringLiteral("Settings"), QStringLiteral("Settings part 2"), QStringLiteral("Languages")};
    for (const QString& title : titles) {
        auto* page = new QWidget(tabs);
        auto* pageColumn = new QVBoxLayout(page);
        pageColumn->addWidget(new QLabel(title, page));
        pageColumn->addWidget(new QPushButton(QStringLiteral("Read"), page));
        tabs->addTab(page, dotIcon(Qt::gray), title);
    }
    // A tab without an icon gives the tab bar a tab sized with no icon room beside tabs that have
    // one.
    tabs->addTab(new QWidget(tabs), QStringLiteral("No icon"));
    // Selecting the second of four tabs leaves unselected tabs on both sides of it. Both the
    // selected background and the two-pixel drop of unselected tabs are drawn.
    tabs->setCurrentIndex(1);
    column->addWidget(tabs);
    // Too many tabs for their room: the bar scrolls, with arrow buttons.
    auto* crowded = new QTabWidget(window);
    for (int i = 0; i < 8; ++i)
        crowded->addTab(new QWidget(crowded), QStringLiteral("Page %1").arg(i + 1));
    crowded->setCurrentIndex(2);
    // Eight tabs cannot fit in 300 pixels, so the bar scrolls and shows its arrow buttons. Index 2
    // keeps the selection away from the first tab.
    crowded->setFixedSize(300, 60);
    column->addWidget(crowded);

    auto* bars = new QHBoxLayout;
    // 0, 37 and 100 give an empty bar, a partial chunk and a full chunk. Only the 37 bar draws its
    // text, which covers text drawn over both chunk and groove.
    for (const int value : {0, 37, 100}) {
        auto* bar = new QProgressBar(window);
        bar->setValue(value);
        bar->setTextVisible(value == 37);
        bars->addWidget(bar);
    }
    column->addLayout(bars);

    auto* status = new StatusLine(window);
    // The language is set before showNoCable, so the status line shows the same fixed text in both
    // shots.
    status->setLanguage(1);
    status->showNoCable();
    column->addWidget(status);

    auto* answers = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, window);
    column->addWidget(answers);
    return mainWindow;
}

// Everything compared between the sheet's rendering and the style's.
struct Shot {
    QSize sizeHint;
    QSize minimumSizeHint;
    QStringList places; // every widget's class and geometry, in order
    QImage pictures[2]; // at one and at two device pixels per pixel
};

Shot shoot(QSize size = QSize())
{
    // A fresh window for each shot, so the second shot inherits no polish or cached sizes from the
    // first.
    const auto window = sampleWindow();
    Shot shot;
    // Polishing first makes the size hints reflect the current style rather than the one the
    // widgets were created under.
    window->ensurePolished();
    shot.sizeHint = window->sizeHint();
    shot.minimumSizeHint = window->minimumSizeHint();
    // Without a size, the window gets its hint widened to at least 720: a 640x500 hint becomes
    // 720x500, while 800x500 stays. The second shot is given the first picture's size, so both
    // windows are laid out at the same size even when their hints differ.
    window->resize(size.isValid() ? size : shot.sizeHint.expandedTo(QSize(720, 0)));
    window->show();
    // Lets the layout and polish events posted by show() run, so the geometries read next are
    // final.
    QApplication::processEvents();
    // Both shots build the same widgets in the same order, so the two lists line up entry by
    // entry.
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        const QRect g = w->geometry();
        shot.places << QStringLiteral("%1 %2,%3 %4x%5")
                           .arg(QString::fromLatin1(w->metaObject()->className()))
                           .arg(g.x())
                           .arg(g.y())
                           .arg(g.width())
                           .arg(g.height());
    }
    for (const int ratio : {1, 2}) {
        // At ratio 2 the image has twice the pixels each way but reports a device pixel ratio of
        // 2. render() then paints the same logical window at double resolution: a 720x500 window
        // gives a 1440x1000 image.
        QImage image(window->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // Pixels the window never paints stay transparent in both shots, so they cannot differ.
        image.fill(Qt::transparent);
        window->render(&image);
        shot.pictures[ratio - 1] = image;
    }
    return shot;
}

// Where two pictures differ: how many pixels, and the rectangle around them.
QString difference(const QImage& a, const QImage& b)
{
    // Images of different sizes are reported at once, before the pixel loop would read past the
    // smaller one.
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(a.width())
            .arg(a.height())
            .arg(b.width())
            .arg(b.height());
    int count = 0;
    // Starts as a null rectangle. Uniting it with each 1x1 rectangle grows it to the bounding box
    // of differing pixels: differences at (3,4) and (10,2) give x 3..10, y 2..4.
    QRect where;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++count;
                where |= QRect(x, y, 1, 1);
            }
    // An empty result means the pictures are identical, which is what the test checks.
    if (!count)
        return QString();
    return QStringLiteral("%1 pixels differ within x %2..%3, y %4..%5")
        .arg(count)
        .arg(where.left())
        .arg(where.right())
        .arg(where.top())
        .arg(where.bottom());
}

TEST(IcebergStyle, SizesAndDrawsTheWidgetsAsTheFormerStyleSheet)
{
    QApplication& app = testing::application();

    // The reference is Fusion with the theme's palette, plus the sheet on top. Fusion is the style
    // the sheet was written against.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(icebergClassicoPalette());
    app.setStyleSheet(QString::fromLatin1(kReferenceSheet));
    const Shot sheet = shoot();

    // The sheet is cleared before the theme is applied, so the second shot runs under the theme's
    // style alone. The assertion guards against the theme installing an application sheet, which
    // would leave the comparison measuring a sheet again.
    app.setStyleSheet(QString());
    applyIcebergClassico(app);
    ASSERT_TRUE(app.styleSheet().isEmpty()) << "the theme sets no application style sheet";
    const Shot style = shoot(sheet.pictures[0].size());

    EXPECT_EQ(style.sizeHint, sheet.sizeHint);
    EXPECT_EQ(style.minimumSizeHint, sheet.minimumSizeHint);
    // The place lists must be the same length before they are indexed pairwise. The entries are
    // compared as std::string so gtest prints both differing texts.
    ASSERT_EQ(style.places.size(), sheet.places.size());
    for (qsizetype i = 0; i < sheet.places.size(); ++i)
        EXPECT_EQ(style.places[i].toStdString(), sheet.places[i].toStdString()) << "widget " << i;
    // When VELX_STYLE_SHOTS names a folder, the pictures at both ratios are saved there as PNGs
    // for inspection by eye. They are saved whether or not they differ.
    const QString keep = qEnvironmentVariable("VELX_STYLE_SHOTS");
    for (int i = 0; i < 2; ++i) {
        const QString differs = difference(style.pictures[i], sheet.pictures[i]);
        EXPECT_TRUE(differs.isEmpty()) << "at " << (i + 1) << " device pixels per pixel: " << differs.toStdString();
        if (!keep.isEmpty()) {
            sheet.pictures[i].save(QDir(keep).filePath(QStringLiteral("sheet-%1.png").arg(i + 1)));
            style.pictures[i].save(QDir(keep).filePath(QStringLiteral("style-%1.png").arg(i + 1)));
        }
    }
}

} // namespace
} // namespace velx

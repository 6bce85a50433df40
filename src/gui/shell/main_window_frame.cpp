// The main window's frame: the menus and tool bar, the row of controls along the top, the
// pages, the scrolling area they sit in with the status line below, and the window's sizes.

#include "shell/main_window.h"

#include "shell/main_menus.h"
#include "shell/page_control.h"
#include "shell/status_line.h"
#include "shell/top_row.h"
#include "ui_language/interface_strings.h"

#include <QAction>
#include <QButtonGroup>
#include <QMenuBar>
#include <QScrollArea>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>

namespace velx {

// The menus, the tool bar and the top row are built by their own classes; the window keeps
// pointers to what its handlers use.
void TForm_Main::createFrame()
{
    menus_ = std::make_unique<MainMenus>(this);
    const MainActions& a = menus_->actions();

    connect(a.newSettings, &QAction::triggered, this, &TForm_Main::Action_Plik_Nowe_ustawienia);
    connect(a.openSettings, &QAction::triggered, this, &TForm_Main::Action_Plik_Otworz_ustawienia);
    connect(a.saveSettings, &QAction::triggered, this, &TForm_Main::Action_Plik_Zapisz_ustawienia);
    connect(a.saveSettingsAs, &QAction::triggered, this, &TForm_Main::Action_Plik_Zapisz_jako_ustawienia);
    connect(a.readSettings, &QAction::triggered, this, [this] {
        if (state_.deviceNumber == 1)
            D1_VELX_Odczytaj_ustawienia();
    });
    connect(a.writeSettings, &QAction::triggered, this, [this] {
        if (state_.deviceNumber == 1)
            D1_VELX_Zapisz_ustawienia();
    });
    connect(a.close, &QAction::triggered, this, &TForm_Main::Action_Plik_Zamknij);
    connect(a.restart, &QAction::triggered, this, &TForm_Main::Resetuj_Centrale);
    for (int language = 0; language < kLanguageCount; ++language)
        connect(a.languages[static_cast<std::size_t>(language)], &QAction::triggered, this,
                [this, language] { changeInterfaceLanguage(language); });
}

const MainActions& TForm_Main::actions() const
{
    return menus_->actions();
}

QWidget* TForm_Main::createTopRow(QWidget* parent)
{
    topRow_ = new TopRow(menus_->actions(), parent);
    topRow_->setInstallerPassword(settings_.installerField);
    connect(topRow_->versionButtons(), &QButtonGroup::idClicked, this, [this](int) { RadioGroup_jaka_centralaClick(); });
    return topRow_;
}

void TForm_Main::createPages(QWidget* parent)
{
    pageControl_ = new PageControlWidget(parent);
    pageControl_->setObjectName(QStringLiteral("PageControl"));
    pageControl_->setChangeGuard([this] { return device_->locked(); });
    pageControl_->addMainPages();
    connect(pageControl_, &QTabWidget::currentChanged, this, &TForm_Main::pageChanged);
}

void TForm_Main::createCentralArea()
{
    // The controls scroll when the window is made smaller than they need; the status line
    // stays in view along the bottom. The frames come first and every control is made in its
    // place: a control moved into another window later is styled and sized over again.
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* scroll = new QScrollArea(central);
    scroll->setObjectName(QStringLiteral("ScrollArea_Main"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    // Any size will do: the scroll area fits the content to its room when it is laid out.
    // Without one, the scroll area would work out the content's whole preferred size at once.
    content->resize(1, 1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(6, 6, 6, 0);
    column->setSpacing(6);
    column->addWidget(createTopRow(content));
    createPages(content);
    column->addWidget(pageControl_, 1);
    statusLine_ = new StatusLine(central);
    outer->addWidget(statusLine_);
    setCentralWidget(central);

    for (const auto& [keys, step] : {std::pair{QKeySequence::NextChild, 1}, std::pair{QKeySequence::PreviousChild, -1}}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { pageControl_->showNeighbourPage(step); });
    }
}

QSize TForm_Main::designedSize() const
{
    return {kClientWidth, kClientHeight + menuBar()->sizeHint().height()};
}

QSize TForm_Main::firstWindowSize() const
{
    const auto* scroll = findChild<QScrollArea*>(QStringLiteral("ScrollArea_Main"));
    if (!scroll || !scroll->widget())
        return designedSize();
    // The content as its layouts want it now that the tabs are filled, with the bars around it.
    if (QLayout* layout = scroll->widget()->layout())
        layout->invalidate();
    const QSize content = scroll->widget()->sizeHint();
    const int bars = menuBar()->sizeHint().height() + menus_->toolBar()->sizeHint().height() + statusLine_->sizeHint().height();
    return designedSize().expandedTo(QSize(content.width(), content.height() + bars));
}

} // namespace velx

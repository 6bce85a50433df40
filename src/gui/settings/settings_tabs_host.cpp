/*
 * Puts the two settings tabs into the window's main pages and keeps them following the window's
 * settingsModelChanged and interfaceStringsApplied signals. The constructor gives both pages a
 * vertical layout with no margins, then builds tab 1 and the row edit commands over it. Tab 2 is
 * built on the first tab2() call, wired to the same signals and to the row edit commands, and
 * filled once before it is added to its page.
 */
#include "settings/settings_tabs_host.h"

#include "settings/settings_tab_1.h"
#include "settings/settings_tab_2.h"
#include "shell/main_window.h"
#include "shell/page_control.h"

#include <QVBoxLayout>

namespace velx {

SettingsTabsHost::SettingsTabsHost(TForm_Main& window) : window_(window)
{
    // Made inside their pages, so that nothing is styled twice.
    auto host = [&window](int position) {
        QWidget* page = window.pageControl()->mainPage(position);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        return page;
    };
    QWidget* page1 = host(PageControlWidget::kSettings1Page);
    // Page 2 gets its layout now, though its tab comes later, because tab2() adds to
    // page2->layout() without checking it.
    host(PageControlWidget::kSettings2Page);
    // The tab's parent is its page, so Qt deletes it along with the page; tab1_ only points at it.
    tab1_ = new SettingsTab1(window.settingsSession(), window.state(), page1);
    page1->layout()->addWidget(tab1_);
    QObject::connect(&window, &TForm_Main::settingsModelChanged, tab1_, &SettingsTab1::showModel);
    QObject::connect(&window, &TForm_Main::interfaceStringsApplied, tab1_, &SettingsTab1::applyInterfaceStrings);
    rowEdits_ = std::make_unique<RowEditCommands>(window, *tab1_);
}

SettingsTabsHost::~SettingsTabsHost() = default;

SettingsTab2& SettingsTabsHost::tab2()
{
    if (tab2_)
        return *tab2_;
    QWidget* page2 = window_.pageControl()->mainPage(PageControlWidget::kSettings2Page);
    tab2_ = new SettingsTab2(window_.settingsModel(), window_.state(), page2);
    QObject::connect(&window_, &TForm_Main::settingsModelChanged, tab2_, &SettingsTab2::showModel);
    QObject::connect(&window_, &TForm_Main::interfaceStringsApplied, tab2_, &SettingsTab2::applyInterfaceStrings);
    rowEdits_->connectRingingTab(*tab2_);
    // What the window has shown so far, shown once.
    tab2_->applyInterfaceStrings();
    tab2_->showModel();
    page2->layout()->addWidget(tab2_);
    return *tab2_;
}

} // namespace velx

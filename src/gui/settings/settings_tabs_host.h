#pragma once
// The window's two settings tabs, views over the model that follow the window's two signals,
// and the row edit commands of their grids. The first tab is built with the window; the
// second when its page is first brought to the front.

#include "settings/row_edit_commands.h"

#include <memory>

namespace velx {

class TForm_Main;
class SettingsTab1;
class SettingsTab2;

class SettingsTabsHost {
public:
    explicit SettingsTabsHost(TForm_Main& window);
    ~SettingsTabsHost();

    SettingsTab1& tab1() const { return *tab1_; }
    SettingsTab2& tab2(); // built the first time it is needed
    RowEditCommands& rowEdits() const { return *rowEdits_; }

private:
    TForm_Main& window_;
    SettingsTab1* tab1_ = nullptr;
    SettingsTab2* tab2_ = nullptr;
    std::unique_ptr<RowEditCommands> rowEdits_;
};

} // namespace velx

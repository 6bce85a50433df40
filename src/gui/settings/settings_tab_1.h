#pragma once
// The content of D1_TabSheet_Ustawienia_1: codes, hotel zones, parameters, extra numbers,
// additional input, I/O modules, option bits, intro lines and the short description, all
// views over the settings model. A user's pick in a list runs the model's change rules and,
// for every list but option 5, rebuilds the configuration image at once.

#include "editor/settings_model.h"
#include "session/app_state.h"
#include "session/settings_session.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace velx {

class AdditionalInputPanel;
class CodesGrid;
class DescriptionPanel;
class ExtraNumberPanel;
class HotelGrid;
class HotelPanel;
class IntroPanel;
class IoModulePanel;
class OptionBitsPanel;
class ParametersGrid;
class SettingsListBox;

class SettingsTab1 : public QWidget {
    Q_OBJECT
public:
    SettingsTab1(SettingsSession& session, AppState& state, QWidget* parent = nullptr);

    // Everything shown again from the model (after a read, an open, new settings).
    void showModel();
    // The interface strings were applied (start-up, language, central version): titles,
    // captions and list words again; the codes grid's apartment label reads "none".
    void applyInterfaceStrings();
    // A user's pick in one of the lists (the change handlers of the lists).
    void listPicked(SettingsList list, int position);

    CodesGrid* codesGrid() const { return codesGrid_; }
    ParametersGrid* parametersGrid() const { return parametersGrid_; }
    HotelGrid* hotelGrid() const;

signals:
    // The user changed a setting on this tab.
    void settingsEdited();

private:
    SettingsSession& session_; // every edit of the tab is committed here
    SettingsModel& model_;
    AppState& state_;
    CodesGrid* codesGrid_;
    HotelPanel* hotel_;
    ParametersGrid* parametersGrid_;
    QToolButton* showSecrets_;
    QLabel* tableCaption_;
    QPushButton* cardsButton_;
    QPushButton* codeTableButton_;
    QLabel* tableNumber_;
    QLabel* apartmentCaption_;
    QLabel* apartment_;
    std::array<ExtraNumberPanel*, 2> extraNumbers_{};
    AdditionalInputPanel* input_;
    std::array<OptionBitsPanel*, 2> options_{};
    std::array<IoModulePanel*, 2> modules_{};
    IntroPanel* intro_;
    DescriptionPanel* description_;
};

} // namespace velx

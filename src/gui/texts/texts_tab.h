#pragma once
// D1_TabSheet_Jezyki's contents: the unit's display texts in two groups of 84 six-character
// fields with their check boxes, the transfer group (language, range or ticked texts, the
// progress bar), the texts-file buttons and the .txt export. A view over the texts session's
// table: every change of a field is stored in its slot at once.
//
// The buttons of the transfer, file and export groups are the window's commands: the tab
// only says they were pressed (signals); the window runs them (shell/main_window_texts.cpp).

#include "session/app_state.h"
#include "session/edit_step.h"
#include "session/texts_session.h"
#include "transfer/text_transfer.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace velx {

class TextsTab : public QWidget {
    Q_OBJECT
public:
    TextsTab(AppState& state, TextsSession& texts, QWidget* parent = nullptr);

    // The one change handler of the 168 fields: slot[tag] takes the field's text.
    void D1_Edit_Jezyk_1_nr_0Change(QLineEdit* edit);
    void D1_Jezyki_z_Pol_do_Tablicy();
    void D1_Jezyki_z_Tablicy_do_Pol();
    // The buttons under group `group` (1 or 2; the buttons' tag).
    void D1_BitBtn_Jezyk_1_Zaznacz_wszystkieClick(int group);
    void D1_BitBtn_Jezyk_1_Wyczysc_zaznaczeniaClick(int group);
    void D1_BitBtn_Jezyk_1_Wyczysc_PolaClick(int group);
    // The transfer group's lists.
    void D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_ZaznaczenieChange();
    void D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_OdChange();
    void D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_doChange();
    // Empties both languages and puts the transfer lists back to their defaults; the check
    // boxes keep their state.
    void clearTexts();

    // What the transfer lists and the check boxes of the chosen language ask for.
    TextTransferRequest transferRequest() const;
    QProgressBar* gauge() const { return gauge_; }
    QLabel* gaugeStepLabel() const { return gaugeStepLabel_; }

    QLineEdit* edit(int group, int number) const { return edits_[group - 1][number]; }
    QCheckBox* checkBox(int group, int number) const { return checks_[group - 1][number]; }

public slots:
    void applyInterfaceStrings();

signals:
    // The user changed the texts: one field (Text, its slot) or one language (ClearTexts).
    void textsEdited(const velx::EditStep& step);
    void readRequested();   // Action_VELX_odczytaj_teksty
    void writeRequested();  // Action_VELX_zapisz_teksty
    void openRequested();   // Action_Plik_Otworz_teksty
    void saveRequested();   // Action_Plik_Zapisz_jako_teksty
    void exportRequested(); // Action_Plik_Eksport_teksty

private:
    QGroupBox* createLanguageGroup(int group);
    QWidget* createRightColumn();
    QString text(int row) const;

    AppState& state_;
    TextsSession& texts_;
    bool showingTable_ = false; // the fields are being set from the table
    bool clearingGroup_ = false; // the fields of one language are being emptied (one edit)
    std::array<std::array<QLineEdit*, kTextsPerLanguage>, kTextLanguages> edits_{};
    std::array<std::array<QCheckBox*, kTextsPerLanguage>, kTextLanguages> checks_{};
    std::array<QGroupBox*, kTextLanguages> groups_{};
    std::array<std::array<QPushButton*, 3>, kTextLanguages> groupButtons_{};
    QGroupBox* exportGroup_ = nullptr;
    QGroupBox* fileGroup_ = nullptr;
    QGroupBox* transferGroup_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QLabel* languageLabel_ = nullptr;
    QComboBox* languageList_ = nullptr;
    QComboBox* modeList_ = nullptr;
    QLabel* fromLabel_ = nullptr;
    QComboBox* fromList_ = nullptr;
    QLabel* toLabel_ = nullptr;
    QComboBox* toList_ = nullptr;
    QPushButton* readButton_ = nullptr;
    QPushButton* writeButton_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QLabel* gaugeStepLabel_ = nullptr; // the step of the transfer under way
};

} // namespace velx

#pragma once
// The settings editor's model: everything the two settings tabs show, as the cell texts and
// list positions the grids, lists and edits display. The grids and lists of the windows are
// thin views over it; velx-cli and the settings file use it without any window.
//
// The model is the master copy of the settings. The configuration image is rebuilt from it
// (D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy) before every write to the unit or a file
// and after every accepted edit, and the model is refilled from the image
// (D1_Dane_Podstawowe_z_Tablicy_do_StringGridow) after every read. Filling the model never
// runs change rules and never touches the image.
//
// Usage:
//   SettingsModel model(language);                 // starts as "new settings" (cleared)
//   model.applyVersionRules(161);                  // at start-up and on every version choice
//   model.D1_Dane_Podstawowe_z_Tablicy_do_StringGridow(image, 60);
//   model.selectListItem(SettingsList::Option2, 1); // a user's pick: runs the change rules
//   model.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(image, centralVersionCode, masterSlaveMarker);
// The open settings own one model and its image (session/settings_session.h): there every
// edit is committed and the image rebuilt.
//   model.setLanguage(newLanguage);                 // no stored value changes
//   label->setText(shownText(model.optionCaption(2), language)); // the view picks the words
//
// Numbering follows the windows: apartments 1..255, hotel zones 0..9 with fields 1..7,
// parameter rows 1..11, options 1..16, intro lines 1..6, extra numbers and modules 1..2.
// The model holds values, not words: "none" (no administrator code), "basic" and "second"
// (the central unit's language) are states, and captions, list items and grid titles are
// offered as interface-string rows (ShownText) that the views look up in the current
// language. The model never looks up an interface string and names no widget, so a change of
// language alone never changes a value.
//
// Out-of-range values read from a unit or a file are kept as stored and written back
// unchanged: a grid cell simply shows the number, and a list whose items do not include the
// stored value shows it as one extra item after the regular ones (listPosition() then points
// at that item; it is never -1).

#include "codes/code_table.h"
#include "common/central_versions.h"
#include "editor/field_limits.h"
#include "image/config_image.h"
#include "ui_language/shown_text.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace velx {

// Every drop-down list of the first settings tab.
enum class SettingsList {
    ExtraNumber1Number, ExtraNumber1Address, ExtraNumber1Tone, ExtraNumber1Rings,
    ExtraNumber1Volume, ExtraNumber1AutoOpen,
    ExtraNumber2Number, ExtraNumber2Address, ExtraNumber2Tone, ExtraNumber2Rings,
    ExtraNumber2Volume, ExtraNumber2AutoOpen,
    AdditionalInput,
    Option1, Option2, Option3, Option4, Option5, Option6, Option7, Option8,
    Option9, Option10, Option11, Option12, Option13, Option14, Option15, Option16,
    Module1Function, Module2Function,
    InputP1, InputP2, OutputP1, OutputP2,
};
inline constexpr int kSettingsListCount = static_cast<int>(SettingsList::OutputP2) + 1;

// The six lists of one extra number, in the order of the enum above.
enum class ExtraNumberField { Number, Address, Tone, Rings, Volume, AutoOpen };

SettingsList optionList(int option);                                 // option 1..16
SettingsList extraNumberList(int extraNumber, ExtraNumberField field); // extra number 1..2
// The field whose limits a list shows (its size, the number its first item shows).
Field listField(SettingsList list);

// The four ringing settings of an apartment, in the order of the grid's columns.
enum class RingingColumn { Rings = 0, Tone = 1, LoudSilent = 2, OpenInfo = 3 };
// An apartment's four ringing values, indexed by RingingColumn.
using RingingValues = std::array<int, 4>;
// What clearing gives every apartment, and what the change for all apartments offers first:
// 2 rings, tone 3, loud (2), open information on (1).
inline constexpr RingingValues kRingingDefaults = {2, 3, 2, 1};

// Rows of the parameters grid.
enum class ParameterRow {
    AddressFrom = 1, AddressTo, Shift, LockTime, Delay, InstallerPassword, AdminCode,
    ServiceMonths, ExtraRangeFrom, ExtraRangeTo, CentralLanguage,
};
inline constexpr int kParameterRowCount = 11;

// The central unit's language (parameters row 11).
enum class CentralLanguage { Basic, Second };

// Two lines describing what an I/O port does: line 1 is an interface string, line 2 an
// interface string, a value and another interface string. A row of 0 shows nothing.
struct PortDescription {
    int line1Row = 0;
    int line2Row = 0;
    QString value;
    int line2EndRow = 0;
    friend bool operator==(const PortDescription&, const PortDescription&) = default;
};

class SettingsModel {
public:
    // Grid sizes (columns x rows, title row and column included).
    static constexpr int kCodesGridColumns = 11, kCodesGridRows = 27;
    static constexpr int kHotelGridColumns = 8, kHotelGridRows = 11;
    static constexpr int kParametersGridColumns = 2, kParametersGridRows = 12;
    static constexpr int kRingingGridColumns = 41, kRingingGridRows = 27;
    static constexpr int kDescriptionLength = 50;
    static constexpr int kNoCaption = -1; // caption row of an option that is switched off

    // Starts as New leaves it: D1_Wyczysc_Zakladki(true, true, false) for central version 161.
    explicit SettingsModel(int language, const CodeSourceTable& codeSource = defaultCodeSourceTable());

    // ---- Interface language and central version ----------------------------------------
    // The interface language only chooses the default of intro line 1 when clearing
    // (" AUDIO" for Slovak); switching it changes no stored value.
    int language() const { return language_; }
    void setLanguage(int language) { language_ = language; }

    int centralVersionCode() const { return centralVersion_; }
    // The caption and forced-value rules of the option bits for a central version code
    // (53, 60, 155, 161; 157 and 167 count as 155 and 161), as applied whenever the interface
    // texts are applied for a version choice, a version probe or at start-up. Returns false
    // and changes nothing for any other code. Not for a change of language: setLanguage()
    // is all that needs, and it re-imposes no forced value.
    bool applyVersionRules(int centralVersionCode);

    // ---- Conversion passes and clearing -------------------------------------------------
    // Image -> model with table version 52, 53 or 60 (fold 155 and 161 first; they are folded
    // here too). Other table versions read as 60.
    void D1_Dane_Podstawowe_z_Tablicy_do_StringGridow(const ConfigImage& image, int tableVersion);
    // Model -> image: bytes 0..2047 are rebuilt (everything not written is 0); the text and
    // intro slots stay. The marker goes to byte 984 when it is 0xA5 or 0x5A. The bytes are the
    // same for every table version (the writer has a single layout).
    void D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(ConfigImage& image, int tableVersion,
                                                        quint8 masterSlaveMarker = 0) const;
    // Resets the first tab (codes to table 0, central version 161, defaults everywhere) and/or
    // the ringing grid. The texts flag belongs to the display-texts tab and is not handled here.
    // Clearing the first tab selects central version 161 (centralVersionCode() says so).
    void D1_Wyczysc_Zakladki(bool tab1, bool tab2, bool texts);

    // ---- Codes ---------------------------------------------------------------------------
    QString codeTableNumber() const { return codeTableNumber_; } // "0000".."9999"
    bool setCodeTableNumber(const QString& digits);               // 1..4 digits, padded; false otherwise
    QString code(int apartment) const;                            // "0427"
    bool setCode(int apartment, const QString& digits);           // 1..4 digits, padded; false otherwise
    // Table 0 into the label and all 255 codes.
    void D1_odswierz_tabele_kodow();
    // A table number into the label and its codes into all 255 apartments.
    void applyCodeTable(int tableNumber);
    // True when an apartment's code differs from the code table of the current table number.
    bool codeDiffersFromTable(int apartment) const;
    const CodeSourceTable& codeSourceTable() const { return codeSource_; }
    void setCodeSourceTable(const CodeSourceTable& source);

    // ---- Hotel zones ---------------------------------------------------------------------
    int hotelValue(int zone, int field) const;                  // zone 0..9, field 1..7
    void setHotelValue(int zone, int field, int value);         // 0..999 (the image keeps 8 bits)
    QString hotelCell(int zone, int field) const { return QString::number(hotelValue(zone, field)); }
    bool hotelGridEnabled() const;                               // option 5 "Hotel system" is Yes

    // ---- Parameters ----------------------------------------------------------------------
    // Values as the grid shows them: decimal numbers, the 4-digit password; for the
    // administrator code its 6 digits (empty for no code); nothing for the central language.
    QString parameter(ParameterRow row) const;
    // Sets a value row; for the administrator code, 6 digits (use setAdminCode for no code);
    // the central language is set with setCentralLanguage only.
    void setParameter(ParameterRow row, const QString& text);
    // The administrator code: 6 digits, or nothing for "no code" (stored as 7F 7F 7F).
    std::optional<QString> adminCode() const { return adminCode_; }
    void setAdminCode(const std::optional<QString>& digits) { adminCode_ = digits; }
    CentralLanguage centralLanguage() const { return centralLanguage_; }
    void setCentralLanguage(CentralLanguage language) { centralLanguage_ = language; }
    // The value cell as the grid shows it: the value, or the word "none", "basic", "second".
    ShownText parameterCell(ParameterRow row) const;
    int parameterTitleRow(ParameterRow row) const;               // interface-string row
    static constexpr int kNoneRow = 214, kBasicRow = 215, kSecondRow = 216;

    // ---- Ringing settings ----------------------------------------------------------------
    int ringingValue(int apartment, RingingColumn column) const;
    void setRingingValue(int apartment, RingingColumn column, int value);
    QString ringingCell(int apartment, RingingColumn column) const; // "  3"

    // ---- Drop-down lists -----------------------------------------------------------------
    int listValue(SettingsList list) const;          // the stored value (index for in-range values)
    void setListValue(SettingsList list, int value); // plain set, no change rules
    int listItemCount(SettingsList list) const;      // regular items, without the kept extra one
    QList<ShownText> listItems(SettingsList list) const; // numbers or words, plus the kept value
    int listPosition(SettingsList list) const;       // index into listItems()
    bool listEnabled(SettingsList list) const;       // options switched off for a version are disabled
    // A user's pick (index into listItems()), followed by the list's change rules. Picking the
    // kept extra item keeps the stored value. Positions outside the list are ignored.
    void selectListItem(SettingsList list, int position);

    bool option(int option) const { return listValue(optionList(option)) != 0; }
    int optionCaptionRow(int option) const;          // kNoCaption when switched off
    ShownText optionCaption(int option) const;       // empty when switched off
    int additionalInputCaptionRow() const;           // 166, 167 or 168
    // Option 2 of the chosen generation delays the opening of INPUT (see central_versions.h).
    bool delaysInput() const;
    // D1_Ustawienia_labeli_opisu_funkcji_modulow_we_wy for port 1 or 2.
    PortDescription portDescription(int port) const;

    // ---- Intro lines and description -----------------------------------------------------
    QString introLine(int line) const;                          // line 1..6, as the field shows it
    void setIntroLine(int line, const QString& text);            // filtered, cut to 6 characters
    QString description() const { return description_; }
    void setDescription(const QString& text);                    // cut to 50 characters

    // ---- Grids as views see them (title row and column included; empty outside) ---------
    QString codesGridText(int column, int row) const;
    ShownText hotelGridText(int column, int row) const;
    ShownText parametersGridText(int column, int row) const;
    ShownText ringingGridText(int column, int row) const;
    // The apartment in a grid cell, or 0 when the cell holds none (titles, 0, above 255).
    static int apartmentAtCodesCell(int column, int row);
    static int apartmentAtRingingCell(int column, int row);

private:
    void setOptionCaption(int option, int captionRow);
    void clearFirstTab();
    void clearRingingGrid();
    void readParameters(const ConfigImage& image, int tableVersion);
    void writeParameters(ConfigImage& image) const;
    void readLists(const ConfigImage& image, int tableVersion);
    void writeLists(ConfigImage& image) const;
    void readRinging(const ConfigImage& image, int tableVersion);
    void writeRinging(ConfigImage& image) const;

    int language_;
    int centralVersion_ = kDefaultCentralVersionCode;
    CodeSourceTable codeSource_;
    mutable std::optional<std::pair<int, CodeList>> referenceCodes_; // cache of the current table

    QString codeTableNumber_ = QStringLiteral("0000");
    std::array<QString, 256> codes_;                     // index = apartment, 0 unused
    std::array<std::array<int, 7>, 10> hotel_{};
    std::array<QString, kParameterRowCount + 1> parameters_; // index = row, 0 unused
    std::optional<QString> adminCode_;                   // nothing: no code
    CentralLanguage centralLanguage_ = CentralLanguage::Basic;
    std::array<RingingValues, 256> ringing_{};      // index = apartment, 0 unused
    std::array<int, kSettingsListCount> lists_{};
    std::array<int, 17> optionCaptionRows_{};            // index = option, 0 unused
    std::array<bool, 17> optionEnabled_{};
    std::array<QString, 7> introLines_;                  // index = line, 0 unused
    QString description_;
};

} // namespace velx

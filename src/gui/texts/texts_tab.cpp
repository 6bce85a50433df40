/*
 * Builds the display texts tab: two language groups of fields tied to the texts session's slots by
 * a tag property, and a right column whose buttons only emit request signals. A field's edit goes
 * through D1_Edit_Jezyk_1_nr_0Change into its slot and out as a textsEdited step.
 * D1_Jezyki_z_Tablicy_do_Pol goes the other way, setting the fields under showingTable_ so that
 * the handler stores nothing. clearingGroup_ silences the handler's steps while a whole language
 * is emptied, so that one ClearTexts step stands for it. applyInterfaceStrings needs every widget
 * that both create functions make, so the constructor calls it last.
 */
#include "texts/texts_tab.h"

#include "shell/message_box.h"
#include "texts/text_table.h"
#include "ui_language/interface_strings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace velx {

namespace {

// Each field column takes three grid columns (number label, field, check box), so a group's grid
// is kColumns * 3 wide.
constexpr int kColumns = 4;
// With integer division, a remainder of kTextsPerLanguage over kColumns would go into an extra
// grid column.
constexpr int kRowsPerColumn = kTextsPerLanguage / kColumns; // 21
// Property name shared by the fields, which carry their slot, and the group buttons, which carry
// their 1-based group.
constexpr char kTag[] = "tag";

// Rows of the three buttons under group 1 and group 2.
constexpr int kGroupTitleRows[kTextLanguages] = {321, 325};
// The index order matches kGroupButtonNames and the handlers connected in createLanguageGroup: 0
// clears the ticks, 1 ticks all, 2 empties the fields.
constexpr int kGroupButtonRows[kTextLanguages][3] = {{322, 323, 324}, {326, 327, 328}};
constexpr const char* kGroupButtonNames[3] = {"Wyczysc_zaznaczenia", "Zaznacz_wszystkie", "Wyczysc_Pola"};

// Item index equals text number, so transferRequest and the range handlers use currentIndex()
// directly as a number.
void fillNumbers(QComboBox* list)
{
    for (int number = 0; number < kTextsPerLanguage; ++number)
        list->addItem(QString::number(number));
}

// The unit's display shows no control characters, and a line break would break the texts'
// listing: whatever way text comes into a field (typed, pasted, dropped, from an input
// method), a run of control characters inside it is one space and at either end nothing, so
// a pasted line keeps its letters and loses its line break.
class DisplayTextValidator : public QValidator {
public:
    using QValidator::QValidator;

    // Input is rewritten, never rejected. Trace "AB\nCD": "AB" is kept, '\n' sets gap, 'C' adds
    // one space first, giving "AB CD". A leading control leaves gap false because kept is empty,
    // and a trailing one sets gap with nothing after it, so both vanish. The cursor maps to the
    // kept position of the character it stood before. For "A\r\nB" with position 3 it lands at 1,
    // before the inserted space.
    State validate(QString& input, int& position) const override
    {
        QString kept;
        int keptPosition = 0;
        bool gap = false;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (i == position)
                keptPosition = int(kept.size());
            const QChar c = input.at(i);
            if (isControl(c)) {
                gap = !kept.isEmpty();
                continue;
            }
            if (gap)
                kept += QLatin1Char(' ');
            gap = false;
            kept += c;
        }
        // A cursor at or past the end never meets i == position in the loop, so it is put at the
        // end of the kept text.
        if (position >= input.size())
            keptPosition = int(kept.size());
        input = kept;
        // The min keeps the cursor inside the rewritten text.
        position = std::min(keptPosition, int(kept.size()));
        return Acceptable;
    }

private:
    // Covers the Cc category (tab, CR, LF and the rest) plus the Unicode line and paragraph
    // separators.
    static bool isControl(QChar c)
    {
        return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
               || c.category() == QChar::Separator_Paragraph;
    }
};

} // namespace

// The order matters: the create functions fill groups_, groupButtons_ and the right column's
// pointers, and applyInterfaceStrings dereferences all of them.
TextsTab::TextsTab(AppState& state, TextsSession& texts, QWidget* parent)
    : QWidget(parent), state_(state), texts_(texts)
{
    setObjectName(QStringLiteral("TextsTab"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);
    row->addWidget(createLanguageGroup(1));
    row->addWidget(createLanguageGroup(2));
    row->addWidget(createRightColumn());
    row->addStretch(1);
    applyInterfaceStrings();
}

// Looked up on every call, so calling applyInterfaceStrings again after state_.language changes
// relabels the tab.
QString TextsTab::text(int row) const
{
    return uiText(state_.language, row);
}

// `group` is 1-based; the arrays are indexed with group - 1.
QGroupBox* TextsTab::createLanguageGroup(int group)
{
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("D1_GroupBox_Jezyk_%1").arg(group));
    groups_[group - 1] = box;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(4, 2, 4, 2);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(0);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    // Six characters and the frame: 168 fields must fit beside the file and transfer groups.
    const QFontMetrics metrics(font);
    const int fieldWidth = metrics.horizontalAdvance(QStringLiteral("WWWWWW")) + 6;
    const int fieldHeight = metrics.height() + 6;
    for (int number = 0; number < kTextsPerLanguage; ++number) {
        // Numbers run down each column first: number 45 lands at grid row 45 % 21 = 3 and grid
        // column (45 / 21) * 3 = 6.
        const int gridRow = number % kRowsPerColumn;
        const int gridColumn = (number / kRowsPerColumn) * 3;
        auto* label = new QLabel(QStringLiteral("%1.").arg(number), box);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* edit = new QLineEdit(box);
        edit->setObjectName(QStringLiteral("D1_Edit_Jezyk_%1_nr_%2").arg(group).arg(number));
        // The slot in the tag lets the one change handler store any field without knowing its
        // position.
        edit->setProperty(kTag, textSlotOf(group - 1, number));
        edit->setMaxLength(kTextLength);
        // The validator is parented to its field, so the field owns it.
        edit->setValidator(new DisplayTextValidator(edit));
        edit->setFont(font);
        edit->setFixedSize(fieldWidth, fieldHeight);
        // textChanged also fires on programmatic setText and clear, which is why the handler
        // checks showingTable_ and clearingGroup_.
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { D1_Edit_Jezyk_1_nr_0Change(edit); });
        auto* check = new QCheckBox(box);
        check->setObjectName(QStringLiteral("D1_CheckBox_Jezyk_%1_nr_%2").arg(group).arg(number));
        edits_[group - 1][number] = edit;
        checks_[group - 1][number] = check;
        grid->addWidget(label, gridRow, gridColumn);
        grid->addWidget(edit, gridRow, gridColumn + 1);
        grid->addWidget(check, gridRow, gridColumn + 2);
    }
    column->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(box);
        button->setObjectName(QStringLiteral("D1_BitBtn_Jezyk_%1_%2").arg(group).arg(QLatin1String(kGroupButtonNames[i])));
        button->setProperty(kTag, group);
        groupButtons_[group - 1][i] = button;
        buttons->addWidget(button);
    }
    // The lambdas capture `group` by value, so each group's buttons act on their own group only.
    connect(groupButtons_[group - 1][0], &QPushButton::clicked, this,
            [this, group] { D1_BitBtn_Jezyk_1_Wyczysc_zaznaczeniaClick(group); });
    connect(groupButtons_[group - 1][1], &QPushButton::clicked, this,
            [this, group] { D1_BitBtn_Jezyk_1_Zaznacz_wszystkieClick(group); });
    connect(groupButtons_[group - 1][2], &QPushButton::clicked, this,
            [this, group] {
                // Emptying a whole language is asked first (Edit > Undo brings it back).
                const auto& edits = edits_[group - 1];
                // An empty language is emptied without the question. Otherwise only an IdYes
                // answer to interface row 920 empties it.
                const bool anyText = std::any_of(edits.begin(), edits.end(), [](const QLineEdit* edit) { return !edit->text().isEmpty(); });
                if (!anyText || MessageBox(text(920), QString(), MbQuestion) == IdYes)
                    D1_BitBtn_Jezyk_1_Wyczysc_PolaClick(group);
            });
    column->addLayout(buttons);
    column->addStretch(1);
    return box;
}

// Stacks the export, file and transfer groups. Their buttons are forwarded to request signals and
// run nothing here.
QWidget* TextsTab::createRightColumn()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    exportGroup_ = new QGroupBox(column);
    exportGroup_->setObjectName(QStringLiteral("D1_GroupBox_Jezyki_Eksport_txt"));
    auto* exportLayout = new QVBoxLayout(exportGroup_);
    exportButton_ = new QPushButton(exportGroup_);
    exportButton_->setObjectName(QStringLiteral("D1_BitBtn_Jezyki_Eksport_TXT"));
    exportLayout->addWidget(exportButton_);
    connect(exportButton_, &QPushButton::clicked, this, &TextsTab::exportRequested);
    layout->addWidget(exportGroup_);

    fileGroup_ = new QGroupBox(column);
    fileGroup_->setObjectName(QStringLiteral("D1_GroupBox_Jezyki_Zapis_Odczyt_Plik"));
    auto* fileLayout = new QHBoxLayout(fileGroup_);
    openButton_ = new QPushButton(fileGroup_);
    openButton_->setObjectName(QStringLiteral("D1_BitBtn_Jezyki_Plik_Odczyt"));
    saveButton_ = new QPushButton(fileGroup_);
    saveButton_->setObjectName(QStringLiteral("D1_BitBtn_Jezyki_Plik_Zapis"));
    fileLayout->addWidget(openButton_);
    fileLayout->addWidget(saveButton_);
    connect(openButton_, &QPushButton::clicked, this, &TextsTab::openRequested);
    connect(saveButton_, &QPushButton::clicked, this, &TextsTab::saveRequested);
    layout->addWidget(fileGroup_);

    transferGroup_ = new QGroupBox(column);
    transferGroup_->setObjectName(QStringLiteral("D1_GroupBox_Jezyki_Zapis_Odczyt_VELX"));
    auto* grid = new QGridLayout(transferGroup_);
    languageLabel_ = new QLabel(transferGroup_);
    languageList_ = new QComboBox(transferGroup_);
    languageList_->setObjectName(QStringLiteral("D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Wybor_Jezyka"));
    // Two placeholder items, titled by applyInterfaceStrings. The index is the 0-based language
    // that transferRequest also uses to pick a group's check boxes.
    languageList_->addItems({QString(), QString()});
    modeList_ = new QComboBox(transferGroup_);
    modeList_->setObjectName(QStringLiteral("D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_Zaznaczenie"));
    // Index 0 is a from–to range and index 1 is the ticked texts only, as read by transferRequest
    // and the mode handler.
    modeList_->addItems({QString(), QString()});
    fromLabel_ = new QLabel(transferGroup_);
    fromList_ = new QComboBox(transferGroup_);
    fromList_->setObjectName(QStringLiteral("D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_Od"));
    fillNumbers(fromList_);
    toLabel_ = new QLabel(transferGroup_);
    toList_ = new QComboBox(transferGroup_);
    toList_->setObjectName(QStringLiteral("D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_do"));
    fillNumbers(toList_);
    // The default range is the whole language, first to last number.
    toList_->setCurrentIndex(kTextsPerLanguage - 1);
    readButton_ = new QPushButton(transferGroup_);
    readButton_->setObjectName(QStringLiteral("D1_BitBtn_Jezyki_VELX_Odczyt"));
    writeButton_ = new QPushButton(transferGroup_);
    writeButton_->setObjectName(QStringLiteral("D1_BitBtn_Jezyki_VELX_Zapis"));
    gauge_ = new QProgressBar(transferGroup_);
    gauge_->setObjectName(QStringLiteral("D1_Gauge_Jezyki_Zapis_Odczyt_VELX"));
    // The range is one text per step, so a full-language transfer ends exactly at the maximum.
    gauge_->setRange(0, kTextsPerLanguage);
    gauge_->setValue(0);
    gaugeStepLabel_ = new QLabel(transferGroup_);
    gaugeStepLabel_->setObjectName(QStringLiteral("Label_Krok_Jezyki_VELX"));
    gaugeStepLabel_->hide(); // named only while a transfer runs
    grid->addWidget(languageLabel_, 0, 0, 1, 4);
    grid->addWidget(languageList_, 1, 0, 1, 4);
    grid->addWidget(modeList_, 2, 0, 1, 4);
    grid->addWidget(fromLabel_, 3, 0);
    grid->addWidget(fromList_, 3, 1);
    grid->addWidget(toLabel_, 3, 2);
    grid->addWidget(toList_, 3, 3);
    grid->addWidget(readButton_, 4, 0, 1, 2);
    grid->addWidget(writeButton_, 4, 2, 1, 2);
    auto* gaugeRow = new QHBoxLayout;
    gaugeRow->addWidget(gauge_, 1);
    gaugeRow->addWidget(gaugeStepLabel_);
    grid->addLayout(gaugeRow, 5, 0, 1, 4);
    // currentIndexChanged also fires for programmatic changes, so clearTexts resetting the mode
    // re-shows the range widgets. The from and to lists use activated, which only user choices
    // emit, so the corrections inside their handlers do not call each other back.
    connect(modeList_, &QComboBox::currentIndexChanged, this,
            &TextsTab::D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_ZaznaczenieChange);
    connect(fromList_, &QComboBox::activated, this, &TextsTab::D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_OdChange);
    connect(toList_, &QComboBox::activated, this, &TextsTab::D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_doChange);
    connect(readButton_, &QPushButton::clicked, this, &TextsTab::readRequested);
    connect(writeButton_, &QPushButton::clicked, this, &TextsTab::writeRequested);
    layout->addWidget(transferGroup_);
    layout->addStretch(1);
    return column;
}

// Combo items are retitled by index rather than replaced, so the current selections survive a
// language change.
void TextsTab::applyInterfaceStrings()
{
    for (int group = 1; group <= kTextLanguages; ++group) {
        groups_[group - 1]->setTitle(text(kGroupTitleRows[group - 1]));
        for (int i = 0; i < 3; ++i)
            groupButtons_[group - 1][i]->setText(text(kGroupButtonRows[group - 1][i]));
    }
    exportGroup_->setTitle(text(330));
    exportButton_->setText(text(331));
    fileGroup_->setTitle(text(332));
    openButton_->setText(text(333));
    saveButton_->setText(text(334));
    transferGroup_->setTitle(text(340));
    languageLabel_->setText(text(341));
    languageList_->setItemText(0, text(342));
    languageList_->setItemText(1, text(343));
    modeList_->setItemText(0, text(344));
    modeList_->setItemText(1, text(345));
    fromLabel_->setText(text(346));
    toLabel_->setText(text(347));
    readButton_->setText(text(348));
    writeButton_->setText(text(349));
}

// Any field's text goes into the slot held in its tag. A step is emitted only for a single user
// edit, not while a group is emptied.
void TextsTab::D1_Edit_Jezyk_1_nr_0Change(QLineEdit* edit)
{
    // Set while the fields are being filled from the table, which must not be written back into
    // the slots.
    if (showingTable_)
        return;
    const int slot = edit->property(kTag).toInt();
    texts_.setText(slot, edit->text());
    if (!clearingGroup_)
        emit textsEdited({EditKind::Text, slot});
}

// Stores all fields of both languages into their slots, overwriting whatever the slots held.
void TextsTab::D1_Jezyki_z_Pol_do_Tablicy()
{
    for (int group = 0; group < kTextLanguages; ++group)
        for (int number = 0; number < kTextsPerLanguage; ++number)
            texts_.setText(textSlotOf(group, number), edits_[group][number]->text());
}

void TextsTab::D1_Jezyki_z_Tablicy_do_Pol()
{
    // The fields show what the slots hold without storing it again: a slot opened from a file
    // keeps its bytes exactly (those after the length, a length byte above 6).
    const bool wasShowing = std::exchange(showingTable_, true);
    for (int group = 0; group < kTextLanguages; ++group) {
        for (int number = 0; number < kTextsPerLanguage; ++number) {
            const QString shown = texts_.text(textSlotOf(group, number));
            // Fields already showing their slot's text are left alone, which spares them a
            // textChanged emission.
            if (edits_[group][number]->text() != shown)
                edits_[group][number]->setText(shown);
        }
    }
    showingTable_ = wasShowing;
}

void TextsTab::D1_BitBtn_Jezyk_1_Zaznacz_wszystkieClick(int group)
{
    // Ticks only affect what a ticked-texts transfer takes; the slots are untouched.
    for (QCheckBox* check : checks_[group - 1])
        check->setChecked(true);
}

void TextsTab::D1_BitBtn_Jezyk_1_Wyczysc_zaznaczeniaClick(int group)
{
    for (QCheckBox* check : checks_[group - 1])
        check->setChecked(false);
}

// While clearingGroup_ is set, each cleared field still stores its empty text through the change
// handler but emits no step. The session then empties the language, and one ClearTexts step with
// the 0-based language is emitted for undo.
void TextsTab::D1_BitBtn_Jezyk_1_Wyczysc_PolaClick(int group)
{
    const bool wasClearing = std::exchange(clearingGroup_, true);
    for (QLineEdit* edit : edits_[group - 1])
        edit->clear();
    texts_.clearLanguage(group - 1);
    clearingGroup_ = wasClearing;
    emit textsEdited({EditKind::ClearTexts, group - 1});
}

void TextsTab::D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_ZaznaczenieChange()
{
    // Index 0 (range) shows the from and to widgets; index 1 (ticked texts) hides them.
    const bool range = modeList_->currentIndex() == 0;
    for (QWidget* widget : {static_cast<QWidget*>(fromLabel_), static_cast<QWidget*>(fromList_),
                            static_cast<QWidget*>(toLabel_), static_cast<QWidget*>(toList_)})
        widget->setVisible(range);
}

void TextsTab::D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_OdChange()
{
    // Keeps from ≤ to by dragging `to` along: choosing from 30 while to is 10 sets to 30.
    if (toList_->currentIndex() < fromList_->currentIndex())
        toList_->setCurrentIndex(fromList_->currentIndex());
}

void TextsTab::D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_doChange()
{
    // The mirror rule: choosing to 10 while from is 30 sets from 10.
    if (toList_->currentIndex() < fromList_->currentIndex())
        fromList_->setCurrentIndex(toList_->currentIndex());
}

// Each group's emptying emits its own ClearTexts step, so this gives two steps. The closing copy
// writes the now-empty fields into every slot.
void TextsTab::clearTexts()
{
    D1_BitBtn_Jezyk_1_Wyczysc_PolaClick(1);
    D1_BitBtn_Jezyk_1_Wyczysc_PolaClick(2);
    languageList_->setCurrentIndex(0);
    modeList_->setCurrentIndex(0);
    fromList_->setCurrentIndex(0);
    toList_->setCurrentIndex(kTextsPerLanguage - 1);
    D1_Jezyki_z_Pol_do_Tablicy();
}

// `selected` is filled for every number whatever the mode; the request's consumer decides by
// selectedOnly. The language index picks which group's check boxes are read.
TextTransferRequest TextsTab::transferRequest() const
{
    TextTransferRequest request;
    request.language = languageList_->currentIndex();
    request.selectedOnly = modeList_->currentIndex() == 1;
    request.from = fromList_->currentIndex();
    request.to = toList_->currentIndex();
    for (int number = 0; number < kTextsPerLanguage; ++number)
        request.selected[static_cast<std::size_t>(number)] = checks_[request.language][number]->isChecked();
    return request;
}

} // namespace velx

/*
 * Builds the row of three group boxes at the top of the window: file buttons driven by the main
 * actions, exclusive radio buttons for the central version, and the device group with the
 * installer password, read and write buttons, a progress gauge and a note about the cable. The
 * buttons follow their actions' enabled state, so callers only enable or disable the actions.
 * Captions are set later by applyTexts, which needs the groups the constructor made. The
 * backup-path label is made only when it is first used.
 */
#include "shell/top_row.h"

#include "common/central_versions.h"
#include "shell/main_menus.h"
#include "shell/window_widgets.h"
#include "ui_language/interface_strings.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QValidator>

namespace velx {

namespace {

// The installer password: digits only, at most eight; whatever else is typed or pasted is
// dropped.
class InstallerPasswordValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// Rebuilds the input rather than rejecting it, so it always answers Acceptable. The cursor moves
// to the number of digits kept before it: "1a23" with pos 3 becomes "123" with pos 2, still just
// after the "2".
QValidator::State InstallerPasswordValidator::validate(QString& input, int& pos) const
{
    QString digits;
    int newPos = 0;
    for (int i = 0; i < input.size(); ++i) {
        // The check for a code below 128 keeps only ASCII 0 to 9, since isDigit also accepts
        // digits of other scripts; from the ninth kept digit on, digits are dropped wherever they
        // were typed.
        if (input.at(i).isDigit() && input.at(i).unicode() < 128 && digits.size() < 8) {
            digits += input.at(i);
            if (i < pos)
                ++newPos;
        }
    }
    input = digits;
    pos = newPos;
    return Acceptable;
}

// Runs the same filter on text that does not come through typing, so a stored password is shown
// only as it could have been typed; the cursor position is thrown away.
QString digitsOnly(const QString& text)
{
    QString input = text;
    int pos = 0;
    InstallerPasswordValidator().validate(input, pos);
    return input;
}

// A button that triggers `action` and is enabled while it is. Never narrower than its
// caption (no fixed least width, which would win over the caption): a small window scrolls
// instead of cutting words.
void bindToAction(QPushButton* button, QAction* action)
{
    // Takes the action's present state first, since enabledChanged only reports later changes.
    button->setEnabled(action->isEnabled());
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::enabledChanged, button, &QPushButton::setEnabled);
    // Minimum horizontally makes the caption's size hint the least width while letting the button
    // grow; the height stays fixed.
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

} // namespace

// Only the device group gets a stretch factor, so extra width goes to it while the file and
// version groups keep their hinted widths.
TopRow::TopRow(const MainActions& actions, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(createFileGroup(actions));
    layout->addWidget(createVersionGroup());
    layout->addWidget(createDeviceGroup(actions), 1);
}

QGroupBox* TopRow::createFileGroup(const MainActions& actions)
{
    fileGroup_ = new QGroupBox(this);
    fileGroup_->setObjectName(QStringLiteral("GroupBox_Operacje_Na_Plikach"));
    auto* grid = new QGridLayout(fileGroup_);
    grid->setContentsMargins(8, 8, 8, 6);
    grid->setSpacing(4);
    // The order of these pairs sets each button's grid place and its caption row: button i sits at
    // row i/2, column i%2 and applyTexts gives it string 1+i, e.g. saveSettingsAs is i=3, at row
    // 1, column 1, with string 4.
    const std::pair<QAction*, const char*> buttons[] = {
        {actions.newSettings, "Button_Nowe_Ustawienia"},
        {actions.openSettings, "Button_Otworz_Ustawienia"},
        {actions.saveSettings, "Button_Zapisz_Ustawienia"},
        {actions.saveSettingsAs, "Button_Zapisz_Jako_Ustawienia"},
    };
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(fileGroup_);
        button->setObjectName(QString::fromLatin1(buttons[i].second));
        bindToAction(button, buttons[i].first);
        fileButtons_[static_cast<std::size_t>(i)] = button;
        grid->addWidget(button, i / 2, i % 2);
    }
    return fileGroup_;
}

QGroupBox* TopRow::createVersionGroup()
{
    versionGroup_ = new QGroupBox(this);
    versionGroup_->setObjectName(QStringLiteral("RadioGroup_jaka_centrala"));
    versionButtons_ = new QButtonGroup(versionGroup_);
    versionButtons_->setExclusive(true);
    auto* grid = new QGridLayout(versionGroup_);
    grid->setContentsMargins(8, 8, 8, 6);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    // The item index is also the button group's id, which showCentralVersion uses to find the
    // radio; item 3, for instance, lands at row 1, column 1.
    for (int item = 0; item < versionRadioItemCount(); ++item) {
        auto* radio = new QRadioButton(QString::fromLatin1(centralVersionOfRadioItem(item).radioCaption),
                                       versionGroup_);
        radio->setObjectName(QStringLiteral("RadioGroup_jaka_centrala_item_%1").arg(item));
        versionButtons_->addButton(radio, item);
        // Two columns, filled top to bottom.
        grid->addWidget(radio, item % 2, item / 2);
    }
    return versionGroup_;
}

QGroupBox* TopRow::createDeviceGroup(const MainActions& actions)
{
    deviceGroup_ = new QGroupBox(this);
    deviceGroup_->setObjectName(QStringLiteral("GroupBox_Zapisz_Odczyt_VELX"));
    auto* grid = new QGridLayout(deviceGroup_);
    grid->setContentsMargins(8, 8, 8, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    passwordLabel_ = new QLabel(deviceGroup_);
    passwordLabel_->setObjectName(QStringLiteral("Label_Haslo_Instalatora"));
    passwordEdit_ = new QLineEdit(deviceGroup_);
    passwordEdit_->setObjectName(QStringLiteral("Edit_Haslo_Instalatora"));
    // At most eight digits: the validator keeps them to that. The edit's own length limit is
    // looser because it would cut pasted text before the validator drops what is not a digit.
    passwordEdit_->setMaxLength(64);
    passwordEdit_->setEchoMode(QLineEdit::Password);
    passwordEdit_->setValidator(new InstallerPasswordValidator(passwordEdit_));
    // These are only hints to an input method; the validator is what drops non-digits.
    passwordEdit_->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    passwordEdit_->setFixedWidth(96);
    passwordLabel_->setBuddy(passwordEdit_);
    showPasswordButton_ = new QToolButton(deviceGroup_);
    showPasswordButton_->setObjectName(QStringLiteral("Button_Pokaz_Haslo_Instalatora"));
    showPasswordButton_->setIcon(eyeIcon());
    showPasswordButton_->setAutoRaise(true);
    showPasswordButton_->setFocusPolicy(Qt::NoFocus);
    // The password is shown only while the button is held down: pressing shows it and releasing
    // hides it again.
    connect(showPasswordButton_, &QToolButton::pressed, this, [this] { passwordEdit_->setEchoMode(QLineEdit::Normal); });
    connect(showPasswordButton_, &QToolButton::released, this,
            [this] { passwordEdit_->setEchoMode(QLineEdit::Password); });

    readButton_ = new QPushButton(deviceGroup_);
    readButton_->setObjectName(QStringLiteral("Button_Odczytaj_Dane_Podstawowe"));
    writeButton_ = new QPushButton(deviceGroup_);
    writeButton_->setObjectName(QStringLiteral("Button_Zapisz_Dane_Podstawowe"));
    bindToAction(readButton_, actions.readSettings);
    bindToAction(writeButton_, actions.writeSettings);

    gauge_ = new QProgressBar(deviceGroup_);
    gauge_->setObjectName(QStringLiteral("Gauge_VELX"));
    // The gauge starts empty on a 0 to 128 scale, and any value set on it is read against that
    // range.
    gauge_->setRange(0, 128);
    gauge_->setValue(0);
    gauge_->setTextVisible(false);
    gauge_->setFixedHeight(10);
    gaugeStepLabel_ = new QLabel(deviceGroup_);
    gaugeStepLabel_->setObjectName(QStringLiteral("Label_Krok_VELX"));
    gaugeStepLabel_->hide(); // named only while a job runs
    cableNoteLabel_ = new QLabel(deviceGroup_);
    cableNoteLabel_->setObjectName(QStringLiteral("Label_ORBVEL_USB"));
    QFont small = cableNoteLabel_->font();
    // 0.9 of the label's point size, e.g. 10 pt becomes 9 pt; the backup-path label later copies
    // this font.
    small.setPointSizeF(small.pointSizeF() * 0.9);
    small.setItalic(true);
    cableNoteLabel_->setFont(small);

    auto* passwordRow = new QHBoxLayout;
    passwordRow->setSpacing(2);
    passwordRow->addWidget(passwordEdit_);
    passwordRow->addWidget(showPasswordButton_);
    passwordRow->addStretch(1);
    // The password label and row fill column 0 at rows 0 and 1, with read and write beside them in
    // column 1. The gauge row and the cable note span both columns at rows 2 and 3. Column 1 takes
    // the stretch.
    grid->addWidget(passwordLabel_, 0, 0);
    grid->addLayout(passwordRow, 1, 0);
    grid->addWidget(readButton_, 0, 1);
    grid->addWidget(writeButton_, 1, 1);
    auto* gaugeRow = new QHBoxLayout;
    gaugeRow->addWidget(gauge_, 1);
    gaugeRow->addWidget(gaugeStepLabel_);
    grid->addLayout(gaugeRow, 2, 0, 1, 2);
    grid->addWidget(cableNoteLabel_, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return deviceGroup_;
}

void TopRow::applyTexts(int language)
{
    // Strings 30 and 40 are the group titles, 1 to 4 the file buttons in fileButtons_ order, 41 to
    // 44 the device group's texts and 776 to 778 its tooltips; the version radios keep their fixed
    // captions.
    const auto text = [language](int row) { return uiText(language, row); };
    fileGroup_->setTitle(text(30));
    for (std::size_t i = 0; i < fileButtons_.size(); ++i)
        fileButtons_[i]->setText(text(1 + static_cast<int>(i)));
    deviceGroup_->setTitle(text(40));
    passwordLabel_->setText(text(41));
    readButton_->setText(text(42));
    writeButton_->setText(text(43));
    cableNoteLabel_->setText(text(44));
    readButton_->setToolTip(text(776));
    writeButton_->setToolTip(text(777));
    showPasswordButton_->setToolTip(text(778));
}

void TopRow::setInstallerPassword(const QString& text)
{
    // Goes through digitsOnly because setText does not run the validator; a longer or mixed value
    // shows as its first eight ASCII digits.
    passwordEdit_->setText(digitsOnly(text));
}

void TopRow::showCentralVersion(int centralVersionCode)
{
    const CentralVersion* version = findCentralVersion(centralVersionCode);
    // An unknown code checks the default version's radio rather than leaving the previous choice
    // checked.
    const int item = version ? version->radioItem : defaultCentralVersion().radioItem;
    versionButtons_->button(item)->setChecked(true);
}

void TopRow::showBackupPath(const QString& note)
{
    // Made on the first call and reused afterwards: it goes into the next free row of the device
    // grid, below the cable note, and shares that note's smaller italic font.
    if (!backupPathLabel_) {
        backupPathLabel_ = new QLabel(deviceGroup_);
        backupPathLabel_->setObjectName(QStringLiteral("Label_Kopia_zapasowa"));
        backupPathLabel_->setTextFormat(Qt::PlainText);
        backupPathLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        backupPathLabel_->setWordWrap(true);
        backupPathLabel_->setFont(cableNoteLabel_->font());
        if (auto* grid = qobject_cast<QGridLayout*>(deviceGroup_->layout()))
            grid->addWidget(backupPathLabel_, grid->rowCount(), 0, 1, 2);
    }
    backupPathLabel_->setText(note);
    // The tooltip carries the same plain text, so the whole path can be read even where the
    // wrapped label is cut.
    backupPathLabel_->setToolTip(backupPathLabel_->text());
    backupPathLabel_->show();
}

} // namespace velx

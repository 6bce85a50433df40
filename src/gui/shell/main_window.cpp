#include "shell/main_window.h"

#include "common/ini_file.h"
#include "shell/message_box.h"
#include "common/program_settings.h"
#include "shell/page_control.h"
#include "shell/splash_window.h"
#include "shell/status_line.h"
#include "ui_language/language_setting.h"
#include "codes/code_table.h"
#include "protocol/probe.h"
#include "editor/settings_document.h"
#include "editor/settings_model.h"
#include "transfer/image_transfer.h"
#include "ui_language/interface_strings.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include <atomic>
#include <thread>

namespace velx {

namespace {

// The pages of the tab control, in their order, with the rows of their titles.
struct PageEntry {
    const char* name;
    int titleRow;
};
constexpr PageEntry kPages[] = {
    {"D1_TabSheet_Ustawienia_1", 50},
    {"D1_TabSheet_Ustawienia_2", 280},
    {"D1_TabSheet_Jezyki", 320},
    {"D1_TabSheet_USB_Test", 380},
};
constexpr int kUsbTestPage = 3;

// What the lock disables (and unlocking enables again). Controls of tabs that are not built
// yet are simply not found.
constexpr const char* kLockedControls[] = {
    "D1_StringGrid_Kody_Lokali",
    "D1_StringGrid_Ustawienia_Hotelowe",
    "D1_StringGrid_Parametry",
    "D1_GroupBox_Krotki_opis",
    "D1_GroupBox_Modul_we_wy_1",
    "D1_GroupBox_Modul_we_wy_2",
    "D1_GroupBox_Numery_dodatkowe_1",
    "D1_GroupBox_Numery_dodatkowe_2",
    "D1_GroupBox_Intro",
    "D1_GroupBox_Wejscie_dodatkowe",
    "D1_GroupBox_Parametry_centrali_1",
    "D1_GroupBox_Parametry_centrali_2",
    "D1_BitBtn_Przygotuj_wizytowki",
    "D1_BitBtn_Generuj_tabele_kodow",
    "D1_StringGrid_Ustawienia_Dzwonienia",
    "D1_GroupBox_Jezyk_1",
    "D1_GroupBox_Jezyk_2",
    "D1_GroupBox_Jezyki_Eksport_txt",
    "D1_GroupBox_Jezyki_Zapis_Odczyt_Plik",
    "D1_GroupBox_Jezyki_Zapis_Odczyt_VELX",
    "GroupBox_Operacje_Na_Plikach",
    "GroupBox_Zapisz_Odczyt_VELX",
    "Button_Odczytaj_Dane_Podstawowe",
    "Button_Zapisz_Dane_Podstawowe",
    "ToolBar",
};

// Items of RadioGroup_jaka_centrala and the central version code each one selects.
struct VersionItem {
    const char* caption;
    int code;
};
constexpr VersionItem kVersionItems[] = {
    {" 53/55", 53},
    {" 60/61", 60},
    {" 550/557", 155},
    {" 610/617", 161},
};

// Tab images: 11 for pages in the background, 12 for the page in front.
QIcon tabIcon(int image)
{
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(QSize(12, 12) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const bool active = image == TForm_Main::kTabImageActive;
        p.setPen(QPen(active ? QColor(0x1F5A8C) : QColor(0x8DA2B6), 1.2));
        p.setBrush(active ? QColor(0x4C93D0) : QColor(0xE8EEF4));
        p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// An eye, for the button that shows the installer password while it is held down.
QIcon eyeIcon()
{
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(QSize(16, 16) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath lid;
        lid.moveTo(1, 8);
        lid.quadTo(8, 1, 15, 8);
        lid.quadTo(8, 15, 1, 8);
        p.setPen(QPen(QColor(0x2B4A66), 1.3));
        p.setBrush(Qt::white);
        p.drawPath(lid);
        p.setBrush(QColor(0x2F6FA8));
        p.drawEllipse(QPointF(8, 8), 2.6, 2.6);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Digits only, at most eight: whatever else is typed or pasted is dropped.
class InstallerPasswordValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override
    {
        QString digits;
        int newPos = 0;
        for (int i = 0; i < input.size(); ++i) {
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
};

QString digitsOnly(const QString& text)
{
    QString input = text;
    int pos = 0;
    InstallerPasswordValidator().validate(input, pos);
    return input;
}

// A filter of the form "Intercom VELX (*.vel)|*.vel" (description|pattern pairs) in the form
// the dialogs take: "Intercom VELX (*.vel)".
QString dialogFilter(const QString& pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        const QString patterns = QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed();
        if (!description.contains(QLatin1Char('(')))
            description += QStringLiteral(" (") + patterns + QLatin1Char(')');
        filters << description;
    }
    return filters.isEmpty() ? pairs : filters.join(QStringLiteral(";;"));
}

} // namespace

struct TForm_Main::PollOutcome {
    bool opened = false;
    bool probed = false;
    device::ProbeResult probe;
    device::UnitStatus unit;
    QStringList rtsReports;
};

// What the transfer core has to say during a transfer, shown by the user-interface thread.
class TForm_Main::TransferEventsForWindow : public TransferEvents {
public:
    explicit TransferEventsForWindow(TForm_Main& window) : window_(window) {}

    void showWarning(const QString& text) override { box(text, MbWarning); }
    void showError(const QString& text) override { box(text, MbError); }
    void showNotice(const QString& text) override { box(text, MbOk); }
    bool askYesNo(const QString& text) override { return box(text, MbWarningYesNo) == IdYes; }
    void progress(int position) override
    {
        window_.onUiThread([this, position] { window_.gauge_->setValue(position); });
    }
    void unitIdentified(device::Cable& cable, const device::VersionInfo& version) override
    {
        // The serial number is read while the cable is open, on this (the worker's) side.
        const device::UnitStatus unit = device::describeUnit(cable, version);
        window_.onUiThread([this, &version, &unit] {
            window_.applyVersionAnswer(version);
            window_.Opisz_Statusbar(unit);
        });
    }
    void rtsDriven(bool high) override
    {
        window_.onUiThread([this, high] { window_.setRtsLabel(high); });
    }

private:
    int box(const QString& text, int flags)
    {
        int answer = IdOk;
        window_.onUiThread([&] {
            // The hourglass belongs to the window; the box wants the ordinary pointer.
            QApplication::setOverrideCursor(Qt::ArrowCursor);
            answer = MessageBox(text, QString(), flags);
            QApplication::restoreOverrideCursor();
        });
        return answer;
    }
    TForm_Main& window_;
};

TForm_Main::TForm_Main(StartupOptions options, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form_Main"));
    iniPath_ = options.iniPath.isEmpty() ? iniFilePath() : options.iniPath;
    settings_ = readProgramSettings(IniFile::load(iniPath_));

    timerSplash_ = new QTimer(this);
    timerSplash_->setObjectName(QStringLiteral("Timer_Splash"));
    timerSplash_->setInterval(kSplashMs);
    connect(timerSplash_, &QTimer::timeout, this, &TForm_Main::Timer_SplashTimer);
    timerUsb_ = new QTimer(this);
    timerUsb_->setObjectName(QStringLiteral("Timer_USB"));
    timerUsb_->setInterval(kPollMs);
    connect(timerUsb_, &QTimer::timeout, this, &TForm_Main::Timer_USBTimer);

    createActions();
    createMenus();
    createToolBar();

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(6, 6, 6, 0);
    column->setSpacing(6);
    column->addWidget(createTopRow());
    createPages();
    column->addWidget(pageControl_, 1);
    statusLine_ = new StatusLine(central);
    column->addWidget(statusLine_);
    setCentralWidget(central);

    // The interface language: read from the INI file and written back at once, so that the
    // file always holds the key. A language given on the command line is for this run only.
    QString languageError;
    int language = startUpLanguageSetting(iniPath_, &languageError);
    if (options.languageOverride && isValidLanguage(*options.languageOverride))
        language = *options.languageOverride;
    state_.language = language;
    state_.previousLanguage = language;
    languageItems_[static_cast<std::size_t>(language)]->setChecked(true);
    QString codeTableError;
    const CodeSourceTable codeSource = settings_.codeSourceTablePath.isEmpty()
        ? defaultCodeSourceTable()
        : loadCodeSourceTable(settings_.codeSourceTablePath, &codeTableError);
    model_ = std::make_unique<SettingsModel>(language, codeSource);

    state_.centralVersionCode = 161;
    versionButtons_->button(3)->setChecked(true);
    model_->applyVersionRules(state_.centralVersionCode);
    Ustaw_WJ_na_komponentach();
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    state_.fileFormatWord = 4;
    Wybor_Urzadzenia(1, true);
    state_.settingsFileName.clear();
    state_.textsFileName.clear();
    state_.exportFileName.clear();
    dialogFolder_ = QCoreApplication::applicationDirPath();
    loadCableDriver(options);
    state_.importCodes = false;
    // A code source table named in velx.ini that cannot be used: the built-in one is taken.
    if (!codeTableError.isEmpty() && !startupFailed_)
        MessageBox(codeTableError, QString(), MbWarning);
    if (!languageError.isEmpty() && !startupFailed_)
        MessageBox(languageError, QString(), MbWarning);

    // Fixed size; the menu bar sits above the client area.
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
}

TForm_Main::~TForm_Main()
{
    if (waitCursor_)
        QApplication::restoreOverrideCursor();
    if (splash_)
        delete splash_.data();
}

QString TForm_Main::text(int row) const
{
    return uiText(state_.language, row);
}

// ---------------------------------------------------------------------------------------
// Building the window

void TForm_Main::createActions()
{
    const auto makeAction = [this](const char* name) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    actNew_ = makeAction("Action_Plik_Nowe_ustawienia");
    actNew_->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    actOpen_ = makeAction("Action_Plik_Otworz_ustawienia");
    actOpen_->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    actSave_ = makeAction("Action_Plik_Zapisz_ustawienia");
    actSave_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    actSaveAs_ = makeAction("Action_Plik_Zapisz_jako_ustawienia");
    actImportCodes_ = makeAction("Importujkody1");
    actImportCodes_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    actClose_ = makeAction("Zakocz");
    actAdminLogin_ = makeAction("ActionOpcjeAdmin1");
    actRestart_ = makeAction("Ponowne_uruchomienie_centrali");
    actUsbInfo_ = makeAction("OUSB1");
    actHelp_ = makeAction("Dodatkowe1");
    actAbout_ = makeAction("Onas1");
    actCheckVersion_ = makeAction("Sprwersj2");
    actReadSettings_ = makeAction("Action_VELX_odczytaj_ustawienia");
    actWriteSettings_ = makeAction("Action_VELX_zapisz_ustawienia");

    // The windows and commands these lead to are added with their own parts of the program;
    // until then their menu items are visible but greyed.
    for (QAction* pending : {actImportCodes_, actAdminLogin_, actUsbInfo_, actHelp_, actAbout_, actCheckVersion_})
        pending->setEnabled(false);

    connect(actNew_, &QAction::triggered, this, &TForm_Main::Action_Plik_Nowe_ustawienia);
    connect(actOpen_, &QAction::triggered, this, &TForm_Main::Action_Plik_Otworz_ustawienia);
    connect(actSave_, &QAction::triggered, this, &TForm_Main::Action_Plik_Zapisz_ustawienia);
    connect(actSaveAs_, &QAction::triggered, this, &TForm_Main::Action_Plik_Zapisz_jako_ustawienia);
    connect(actReadSettings_, &QAction::triggered, this, [this] {
        if (state_.deviceNumber == 1)
            D1_VELX_Odczytaj_ustawienia();
    });
    connect(actWriteSettings_, &QAction::triggered, this, [this] {
        if (state_.deviceNumber == 1)
            D1_VELX_Zapisz_ustawienia();
    });
    connect(actClose_, &QAction::triggered, this, &TForm_Main::Action_Plik_Zamknij);
    connect(actRestart_, &QAction::triggered, this, &TForm_Main::Resetuj_Centrale);

    languageGroup_ = new QActionGroup(this);
    languageGroup_->setExclusive(true);
    for (int language = 0; language < kLanguageCount; ++language) {
        QAction* item = makeAction(QStringLiteral("Jezyk%1").arg(language).toLatin1().constData());
        item->setCheckable(true);
        languageGroup_->addAction(item);
        connect(item, &QAction::triggered, this, [this, language] { changeInterfaceLanguage(language); });
        languageItems_[static_cast<std::size_t>(language)] = item;
    }
    languageItems_[3]->setVisible(false);             // no menu item for the unnamed language
    languageItems_[4]->setText(QStringLiteral("Test")); // hidden test language
    languageItems_[4]->setVisible(false);
    languageItems_[5]->setEnabled(false);             // Slovak is not finished
}

void TForm_Main::createMenus()
{
    fileMenu_ = menuBar()->addMenu(QString());
    fileMenu_->setObjectName(QStringLiteral("Plik"));
    fileMenu_->addAction(actNew_);
    fileMenu_->addAction(actOpen_);
    fileMenu_->addAction(actSave_);
    fileMenu_->addAction(actSaveAs_);
    fileMenu_->addSeparator();
    fileMenu_->addAction(actImportCodes_);
    fileMenu_->addSeparator();
    fileMenu_->addAction(actClose_);

    optionsMenu_ = menuBar()->addMenu(QString());
    optionsMenu_->setObjectName(QStringLiteral("OptionsMenu"));
    optionsMenu_->addAction(actAdminLogin_);
    optionsMenu_->addAction(actRestart_);

    languageMenu_ = menuBar()->addMenu(QString());
    languageMenu_->setObjectName(QStringLiteral("LanguageMenu"));
    for (const int language : {1, 0, 2, 5, 4})
        languageMenu_->addAction(languageItems_[static_cast<std::size_t>(language)]);

    infoMenu_ = menuBar()->addMenu(QStringLiteral("Info"));
    infoMenu_->setObjectName(QStringLiteral("InfoMenu"));
    infoMenu_->addAction(actUsbInfo_);
    infoMenu_->addAction(actHelp_);
    infoMenu_->addAction(actAbout_);
    infoMenu_->addSeparator();
    infoMenu_->addAction(actCheckVersion_);
}

void TForm_Main::createToolBar()
{
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(20, 20));
    toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, toolBar_);
    const std::pair<QAction*, const char*> buttons[] = {
        {actNew_, "ToolButton_Plik_Nowy"},
        {actOpen_, "ToolButton_Plik_Otworz_Ustawienia"},
        {actSave_, "ToolButton_Plik_Zapisz_ustawienia_do_pliku"},
        {actImportCodes_, "ToolButton_importuj_kody"},
    };
    for (const auto& [action, name] : buttons) {
        toolBar_->addAction(action);
        if (QWidget* button = toolBar_->widgetForAction(action))
            button->setObjectName(QString::fromLatin1(name));
        if (action == actSave_)
            toolBar_->addSeparator();
    }
}

QWidget* TForm_Main::createTopRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(createFileGroup());
    layout->addWidget(createVersionGroup());
    layout->addWidget(createDeviceGroup(), 1);
    return row;
}

QGroupBox* TForm_Main::createFileGroup()
{
    fileGroup_ = new QGroupBox(this);
    fileGroup_->setObjectName(QStringLiteral("GroupBox_Operacje_Na_Plikach"));
    auto* grid = new QGridLayout(fileGroup_);
    grid->setContentsMargins(8, 8, 8, 6);
    grid->setSpacing(4);
    const std::pair<QAction*, const char*> buttons[] = {
        {actNew_, "Button_Nowe_Ustawienia"},
        {actOpen_, "Button_Otworz_Ustawienia"},
        {actSave_, "Button_Zapisz_Ustawienia"},
        {actSaveAs_, "Button_Zapisz_Jako_Ustawienia"},
    };
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(fileGroup_);
        button->setObjectName(QString::fromLatin1(buttons[i].second));
        QAction* action = buttons[i].first;
        button->setEnabled(action->isEnabled());
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, button, &QPushButton::setEnabled);
        button->setMinimumWidth(110);
        fileButtons_[static_cast<std::size_t>(i)] = button;
        grid->addWidget(button, i / 2, i % 2);
    }
    return fileGroup_;
}

QGroupBox* TForm_Main::createVersionGroup()
{
    versionGroup_ = new QGroupBox(this);
    versionGroup_->setObjectName(QStringLiteral("RadioGroup_jaka_centrala"));
    versionButtons_ = new QButtonGroup(versionGroup_);
    versionButtons_->setExclusive(true);
    auto* grid = new QGridLayout(versionGroup_);
    grid->setContentsMargins(8, 8, 8, 6);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    for (int item = 0; item < 4; ++item) {
        auto* radio = new QRadioButton(QString::fromLatin1(kVersionItems[item].caption), versionGroup_);
        radio->setObjectName(QStringLiteral("RadioGroup_jaka_centrala_item_%1").arg(item));
        versionButtons_->addButton(radio, item);
        // Two columns, filled top to bottom.
        grid->addWidget(radio, item % 2, item / 2);
    }
    connect(versionButtons_, &QButtonGroup::idClicked, this, [this](int) { RadioGroup_jaka_centralaClick(); });
    return versionGroup_;
}

QGroupBox* TForm_Main::createDeviceGroup()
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
    passwordEdit_->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    passwordEdit_->setText(digitsOnly(settings_.installerField));
    passwordEdit_->setFixedWidth(96);
    passwordLabel_->setBuddy(passwordEdit_);
    showPasswordButton_ = new QToolButton(deviceGroup_);
    showPasswordButton_->setObjectName(QStringLiteral("Button_Pokaz_Haslo_Instalatora"));
    showPasswordButton_->setIcon(eyeIcon());
    showPasswordButton_->setAutoRaise(true);
    showPasswordButton_->setFocusPolicy(Qt::NoFocus);
    connect(showPasswordButton_, &QToolButton::pressed, this, [this] { passwordEdit_->setEchoMode(QLineEdit::Normal); });
    connect(showPasswordButton_, &QToolButton::released, this, [this] { passwordEdit_->setEchoMode(QLineEdit::Password); });

    readButton_ = new QPushButton(deviceGroup_);
    readButton_->setObjectName(QStringLiteral("Button_Odczytaj_Dane_Podstawowe"));
    writeButton_ = new QPushButton(deviceGroup_);
    writeButton_->setObjectName(QStringLiteral("Button_Zapisz_Dane_Podstawowe"));
    for (auto [button, action] : {std::pair{readButton_, actReadSettings_}, std::pair{writeButton_, actWriteSettings_}}) {
        button->setEnabled(action->isEnabled());
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, button, &QPushButton::setEnabled);
        button->setMinimumWidth(150);
    }

    gauge_ = new QProgressBar(deviceGroup_);
    gauge_->setObjectName(QStringLiteral("Gauge_VELX"));
    gauge_->setRange(0, 128);
    gauge_->setValue(0);
    gauge_->setTextVisible(false);
    gauge_->setFixedHeight(10);
    cableNoteLabel_ = new QLabel(deviceGroup_);
    cableNoteLabel_->setObjectName(QStringLiteral("Label_ORBVEL_USB"));
    QFont small = cableNoteLabel_->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    small.setItalic(true);
    cableNoteLabel_->setFont(small);

    auto* passwordRow = new QHBoxLayout;
    passwordRow->setSpacing(2);
    passwordRow->addWidget(passwordEdit_);
    passwordRow->addWidget(showPasswordButton_);
    passwordRow->addStretch(1);
    grid->addWidget(passwordLabel_, 0, 0);
    grid->addLayout(passwordRow, 1, 0);
    grid->addWidget(readButton_, 0, 1);
    grid->addWidget(writeButton_, 1, 1);
    grid->addWidget(gauge_, 2, 0, 1, 2);
    grid->addWidget(cableNoteLabel_, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return deviceGroup_;
}

void TForm_Main::createPages()
{
    pageControl_ = new PageControlWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl"));
    pageControl_->setChangeGuard([this] { return state_.locked; });
    for (const PageEntry& entry : kPages) {
        auto* page = new QWidget(pageControl_);
        page->setObjectName(QString::fromLatin1(entry.name));
        const int index = pageControl_->addTab(page, QString());
        setTabImage(index, kTabImageInactive);
    }
    connect(pageControl_, &QTabWidget::currentChanged, this, &TForm_Main::pageChanged);
}

void TForm_Main::loadCableDriver(const StartupOptions& options)
{
    device::DriverChoice choice;
    if (options.driverChoice) {
        choice = *options.driverChoice;
    } else if (auto fromIni = device::DriverChoice::fromSetting(settings_.driver)) {
        choice = *fromIni;
    } else if (!settings_.driver.isEmpty()) {
        MessageBox(device::unknownDriverSettingText(iniPath_, settings_.driver), QString(), MbWarning);
    }
    device::DriverLoad load = options.loadDriver ? options.loadDriver(choice) : device::loadDriver(choice);
    if (load.error != device::DriverError::None || !load.driver) {
        timerUsb_->stop();
        startupFailed_ = true;
        if (load.error == device::DriverError::BadSimulatorOptions)
            MessageBox(load.detail, QString(), MbError);
        else
            MessageBox(text(751)); // "Install the USB driver!"
        return;
    }
    driver_ = std::move(load.driver);
    cable_ = std::make_unique<device::Cable>(*driver_);
    rts_ = std::make_unique<device::RtsModule>(*driver_);
}

// ---------------------------------------------------------------------------------------
// Start-up and splash

void TForm_Main::showSplashAndStart()
{
    if (startupFailed_)
        return;
    splash_ = new TForm_Splash(state_.language);
    splash_->showCentred();
    timerSplash_->start();
}

bool TForm_Main::splashShown() const
{
    return !splash_.isNull();
}

void TForm_Main::startWithoutSplash()
{
    if (startupFailed_)
        return;
    timerUsb_->start();
    Timer_USBTimer();
}

void TForm_Main::Timer_SplashTimer()
{
    timerSplash_->stop();
    if (splash_) {
        for (int i = 0; i <= 100; ++i) {
            const int alpha = 255 - qRound(2.55 * i);
            splash_->setWindowOpacity(alpha / 255.0);
            splash_->repaint();
        }
        splash_->setWindowOpacity(0.0);
        splash_->close();
        delete splash_.data();
    }
    startWithoutSplash();
}

// ---------------------------------------------------------------------------------------
// Device work off the user-interface thread

void TForm_Main::runDeviceWork(const std::function<void()>& work)
{
    deviceBusy_ = true;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        work();
        done = true;
        // Wakes the loop below.
        QMetaObject::invokeMethod(this, [] {}, Qt::QueuedConnection);
    });
    // Painting, timers and the work's own requests go on; keys and clicks wait until the
    // work is over (a message box the work shows takes input as usual). The loop ends only
    // with the work, even when the application is asked to quit meanwhile: the worker may
    // still need this thread.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    worker.join();
    deviceBusy_ = false;
    if (closeRequested_) {
        closeRequested_ = false;
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void TForm_Main::setDeviceReports(const std::function<void(const QString&)>& report)
{
    cable_->reportError = report;
    driver_->reportProblem = report;
}

void TForm_Main::onUiThread(const std::function<void()>& function)
{
    if (QThread::currentThread() == thread())
        function();
    else
        QMetaObject::invokeMethod(this, function, Qt::BlockingQueuedConnection);
}

// ---------------------------------------------------------------------------------------
// Presence poll

void TForm_Main::Timer_USBTimer()
{
    // One tick at a time, never during other device work, and without a driver never.
    if (deviceBusy_ || !cable_)
        return;
    const bool timerWasRunning = timerUsb_->isActive();
    timerUsb_->stop();

    PollOutcome outcome;
    const bool probe = !state_.versionProbed;
    const bool listening = state_.listening;
    // Failed cable calls and the driver's own problems go to the status line with the RTS
    // module's words: a box every tick would never end.
    setDeviceReports([&outcome](const QString& message) {
        if (!outcome.rtsReports.contains(message))
            outcome.rtsReports << message;
    });
    runDeviceWork([&] { pollOnWorker(probe, listening, outcome); });
    setDeviceReports(nullptr);
    if (outcome.opened && !outcome.probed && !outcome.rtsReports.isEmpty())
        statusLine_->deviceMessageLabel()->setText(outcome.rtsReports.join(QStringLiteral("; ")));

    if (outcome.opened) {
        if (outcome.probed)
            applyProbe(outcome);
        connectionRow_ = 770;
        showConnectionLabel();
    }
    if (timerWasRunning && !state_.locked)
        timerUsb_->start();
}

void TForm_Main::pollOnWorker(bool probe, bool listening, PollOutcome& outcome)
{
    if (cable_->open() != device::FT_OK) {
        onUiThread([this] { showNoCable(); });
        return;
    }
    outcome.opened = true;
    cable_->configure(); // a failure is reported; the probe below then finds no unit
    if (listening) {
        device::FtStatus status = device::FT_OTHER_ERROR;
        const QByteArray received = cable_->read(33, &status);
        if (status == device::FT_OK && !received.isEmpty())
            onUiThread([this, received] { appendListeningLines(received); });
    }
    onUiThread([this] { showCablePresent(); });

    if (probe) {
        // What the RTS module would report goes to the status line: a box here would let
        // the next tick run while it waits.
        rts_->reportError = [&outcome](const QString& message) { outcome.rtsReports << message; };
        outcome.probe = device::probeVersion(*cable_, *rts_, [this](bool high) {
            onUiThread([this, high] { setRtsLabel(high); });
        });
        rts_->reportError = nullptr;
        outcome.probed = true;
        if (outcome.probe.version.supported && cable_->isOpen())
            outcome.unit = device::describeUnit(*cable_, outcome.probe.version);
    }
    cable_->close();
}

void TForm_Main::showNoCable()
{
    state_.cablePresent = false;
    statusLine_->square()->setSquareColour(StatusSquare::kDisconnected);
    connectionRow_ = 771;
    showConnectionLabel();
    statusLine_->rtsLabel()->setText(QStringLiteral("OFF"));
    state_.versionProbed = false;
    state_.statusLineKind = AppState::kStatusSupportedVersions;
    showVersionLabel();
    statusLine_->serialLabel()->setText(QStringLiteral("Sn:"));
    statusLine_->deviceMessageLabel()->clear();
}

void TForm_Main::showCablePresent()
{
    state_.cablePresent = true;
    statusLine_->square()->setSquareColour(StatusSquare::kConnected);
}

void TForm_Main::applyProbe(const PollOutcome& outcome)
{
    statusLine_->deviceMessageLabel()->setText(outcome.rtsReports.join(QStringLiteral("; ")));
    const device::VersionInfo& version = outcome.probe.version;
    applyVersionAnswer(version);
    if (version.supported)
        Opisz_Statusbar(outcome.unit);
    state_.versionProbed = true;
}

// What the version query changes when the unit answered: the radio group follows the unit
// (and its handler sets the central version code), then the build code is taken.
void TForm_Main::applyVersionAnswer(const device::VersionInfo& version)
{
    state_.masterSlaveMarker = version.masterSlaveMarker;
    if (!version.supported)
        return;
    state_.buildCode = 0;
    state_.versionText = version.versionText;
    versionButtons_->button(version.radioItem)->setChecked(true);
    RadioGroup_jaka_centralaClick();
    state_.buildCode = version.build;
}

void TForm_Main::Opisz_Statusbar(const device::UnitStatus& unit)
{
    Ustaw_WJ_na_komponentach();
    if (state_.centralVersionCode == 161)
        statusLine_->serialLabel()->setText(unit.serial);
    statusText_ = unit.statusText();
    state_.statusLineKind = AppState::kStatusConnectedUnit;
    showVersionLabel();
    actRestart_->setEnabled(unit.restartAllowed);
}

void TForm_Main::showVersionLabel()
{
    if (state_.statusLineKind == AppState::kStatusConnectedUnit)
        statusLine_->versionLabel()->setText(text(AppState::kStatusConnectedUnit) + statusText_);
    else
        statusLine_->versionLabel()->setText(text(AppState::kStatusSupportedVersions));
}

void TForm_Main::showConnectionLabel()
{
    statusLine_->connectionLabel()->setText(connectionRow_ ? text(connectionRow_) : QString());
}

void TForm_Main::setRtsLabel(bool high)
{
    statusLine_->rtsLabel()->setText(high ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

void TForm_Main::appendListeningLines(const QByteArray& bytes)
{
    auto* memo = findChild<QPlainTextEdit*>(QStringLiteral("D1_Memo_USB_Test_1"));
    if (!memo)
        return;
    QString characters;
    QString numbers;
    for (const char byte : bytes) {
        characters += QChar(static_cast<std::uint8_t>(byte));
        numbers += QString::number(static_cast<std::uint8_t>(byte)) + QLatin1Char(' ');
    }
    memo->appendPlainText(text(413));
    memo->appendPlainText(QStringLiteral("Char: ") + characters + QStringLiteral("    Int.: ") + numbers);
    memo->appendPlainText(QString());
}

// ---------------------------------------------------------------------------------------
// Device choice, lock, tabs

void TForm_Main::colourInstallerPasswordField()
{
    QPalette palette = passwordEdit_->palette();
    palette.setColor(QPalette::Base, installerHighlight_ ? QColor(0, 255, 0) : QColor(255, 251, 240));
    passwordEdit_->setPalette(palette);
}

void TForm_Main::Wybor_Urzadzenia(int device, bool clearContents)
{
    state_.deviceNumber = device;
    colourInstallerPasswordField();
    int first = 0;
    int last = -1;
    if (device == 1) {
        last = state_.serviceMode ? 2 : 1;
        if (auto* codeTables = findChild<QWidget*>(QStringLiteral("D1_BitBtn_Generuj_tabele_kodow")))
            codeTables->setVisible(true);
        state_.centralVersionCode = 161;
        if (clearContents) {
            model_->D1_Wyczysc_Zakladki(true, true, false);
            refreshSettingsViews();
        }
        // The display texts (third flag) and their image slots belong to the texts tab.
    }
    for (int page = 0; page < pageControl_->count(); ++page)
        pageControl_->setTabVisible(page, page >= first && page <= last);
    if (state_.serviceMode)
        pageControl_->setTabVisible(kUsbTestPage, true);
    if (last >= first) {
        pageControl_->setCurrentIndex(first);
        for (int page = first; page <= last; ++page)
            setTabImage(page, page == first ? kTabImageActive : kTabImageInactive);
        previousPage_ = first;
    }
}

void TForm_Main::D1_Blokada(bool locked, bool hourglass)
{
    state_.locked = locked;
    if (locked)
        timerUsb_->stop();
    else
        timerUsb_->start();
    for (const char* name : kLockedControls)
        if (auto* widget = findChild<QWidget*>(QString::fromLatin1(name)))
            widget->setEnabled(!locked);
    fileMenu_->menuAction()->setEnabled(!locked);

    if (hourglass && !waitCursor_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        waitCursor_ = true;
    } else if (!hourglass && waitCursor_) {
        QApplication::restoreOverrideCursor();
        waitCursor_ = false;
    }
}

void TForm_Main::setTabImage(int page, int image)
{
    pageControl_->setTabIcon(page, tabIcon(image));
    pageControl_->tabBar()->setTabData(page, image);
}

int TForm_Main::tabImage(int page) const
{
    return pageControl_->tabBar()->tabData(page).toInt();
}

void TForm_Main::pageChanged(int index)
{
    if (previousPage_ >= 0 && previousPage_ < pageControl_->count() && previousPage_ != index)
        setTabImage(previousPage_, kTabImageInactive);
    if (index >= 0)
        setTabImage(index, kTabImageActive);
    previousPage_ = index;
}

// ---------------------------------------------------------------------------------------
// Commands

void TForm_Main::RadioGroup_jaka_centralaClick()
{
    const int item = versionButtons_->checkedId();
    if (item >= 0 && item < 4)
        state_.centralVersionCode = kVersionItems[item].code;
    model_->applyVersionRules(state_.centralVersionCode);
    Ustaw_WJ_na_komponentach();
}

void TForm_Main::Resetuj_Centrale()
{
    if (deviceBusy_ || !cable_)
        return;
    if (!state_.cablePresent) {
        MessageBox(text(733), QString(), MbWarning); // no cable
        return;
    }
    if (MessageBox(text(723), QString(), MbWarningYesNo) != IdYes) // "Restart the panel?"
        return;
    setDeviceReports([this](const QString& message) {
        onUiThread([message] { MessageBox(message, QString(), MbError); });
    });
    runDeviceWork([this] {
        if (cable_->openAndConfigure())
            device::Protocol(*cable_).sendControl(device::ControlRestart);
        cable_->close();
    });
    setDeviceReports(nullptr);
}

void TForm_Main::Action_Plik_Zamknij()
{
    close();
}

void TForm_Main::closeEvent(QCloseEvent* event)
{
    if (deviceBusy_) {
        // Asked again once the exchange on the cable is over.
        closeRequested_ = true;
        event->ignore();
        return;
    }
    if (MessageBox(text(752), QString(), MbQuestion) != IdYes) { // "Are you sure want to exit the VELX?"
        event->ignore();
        return;
    }
    timerUsb_->stop();
    timerSplash_->stop();
    if (cable_)
        cable_->close();
    if (splash_)
        splash_->close();
    event->accept();
}

// ---------------------------------------------------------------------------------------
// Interface language

void TForm_Main::changeInterfaceLanguage(int language)
{
    if (language < 0 || language >= kLanguageCount)
        return;
    languageItems_[static_cast<std::size_t>(language)]->setChecked(true);
    state_.previousLanguage = state_.language;
    state_.language = language;
    model_->setLanguage(language); // parameter cells holding "none", "basic", "second"
    Ustaw_WJ_na_komponentach();
    QString error;
    if (!writeLanguageSetting(iniPath_, language, &error))
        MessageBox(error, QString(), MbWarning);
}

void TForm_Main::Ustaw_WJ_na_komponentach()
{
    fileMenu_->setTitle(text(0));
    actNew_->setText(text(1));
    actOpen_->setText(text(2));
    actSave_->setText(text(3));
    actSaveAs_->setText(text(4));
    actClose_->setText(text(5));
    optionsMenu_->setTitle(text(10));
    actAdminLogin_->setText(text(11));
    actRestart_->setText(text(17));
    actCheckVersion_->setText(text(18));
    actImportCodes_->setText(text(19));
    languageMenu_->setTitle(text(20));
    languageItems_[0]->setText(text(21));
    languageItems_[1]->setText(text(22));
    languageItems_[2]->setText(text(23));
    languageItems_[5]->setText(text(26));
    actUsbInfo_->setText(text(27));
    actHelp_->setText(text(28));
    actAbout_->setText(text(29));

    fileGroup_->setTitle(text(30));
    for (int i = 0; i < 4; ++i)
        fileButtons_[static_cast<std::size_t>(i)]->setText(text(1 + i));
    deviceGroup_->setTitle(text(40));
    passwordLabel_->setText(text(41));
    actReadSettings_->setText(text(42));
    actWriteSettings_->setText(text(43));
    readButton_->setText(text(42));
    writeButton_->setText(text(43));
    cableNoteLabel_->setText(text(44));
    showPasswordButton_->setToolTip(text(41));

    for (int page = 0; page < pageControl_->count(); ++page)
        pageControl_->setTabText(page, text(kPages[page].titleRow));

    showConnectionLabel();
    showVersionLabel();
    emit interfaceStringsApplied();
}

// ---------------------------------------------------------------------------------------
// Settings transfer

namespace {

TransferRequest makeTransferRequest(const AppState& state, const ProgramSettings& settings,
                                    const QString& installerField, bool rtsHigh)
{
    TransferRequest request;
    request.accessPrefix = settings.accessPrefix;
    request.language = state.language;
    request.cablePresent = state.cablePresent;
    request.installerField = installerField;
    request.serviceMode = state.serviceMode;
    request.rtsRecordedHigh = rtsHigh;
    return request;
}

} // namespace

void TForm_Main::runTransfer(const std::function<void(const TransferRequest&, TransferEvents&)>& transfer,
                             const std::function<void()>& afterwards)
{
    if (deviceBusy_ || !cable_)
        return;
    D1_Blokada(true, true);
    const TransferRequest request = makeTransferRequest(state_, settings_, passwordEdit_->text(),
                                                        statusLine_->rtsLabel()->text() == QLatin1String("ON"));
    TransferEventsForWindow events(*this);
    rts_->reportError = [this](const QString& message) {
        onUiThread([message] { MessageBox(message, QString(), MbError); });
    };
    setDeviceReports(rts_->reportError);
    runDeviceWork([&] { transfer(request, events); });
    rts_->reportError = nullptr;
    setDeviceReports(nullptr);
    if (afterwards)
        afterwards();
    QCoreApplication::processEvents();
    D1_Blokada(false, false);
}

void TForm_Main::D1_VELX_Odczytaj_ustawienia()
{
    ReadResult read;
    runTransfer(
        [&](const TransferRequest& request, TransferEvents& events) {
            read = velx::D1_VELX_Odczytaj_ustawienia(*cable_, *rts_, request, events);
        },
        [&] {
            // Only a complete read reaches the editor; after a failure it shows what it showed.
            if (read.result == TransferResult::Done) {
                takeSettingsFromUnit(read, state_, *model_);
                refreshSettingsViews();
            }
        });
}

void TForm_Main::D1_VELX_Zapisz_ustawienia()
{
    // The image is rebuilt from the editor on this thread, which owns the model.
    const auto buildImage = [this](int centralVersion) {
        onUiThread([this, centralVersion] {
            model_->D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(state_.image, centralVersion,
                                                                 state_.masterSlaveMarker);
        });
        return std::span<const std::uint8_t>(state_.image.settingsArea());
    };
    runTransfer([&](const TransferRequest& request, TransferEvents& events) {
        velx::D1_VELX_Zapisz_ustawienia(*cable_, *rts_, request, events, buildImage);
    });
}

// ---------------------------------------------------------------------------------------
// Settings files

QString TForm_Main::chooseFile(bool save, int titleRow)
{
    const QString title = text(titleRow);
    const QString filter = dialogFilter(text(682));
    if (fileDialog_)
        return fileDialog_(save, title, filter, dialogFolder_);
    QFileDialog dialog(this, title, dialogFolder_, filter);
    dialog.setDefaultSuffix(QStringLiteral("vel"));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void TForm_Main::refreshSettingsViews()
{
    emit settingsModelChanged();
}

void TForm_Main::Action_Plik_Nowe_ustawienia()
{
    if (state_.deviceNumber != 1)
        return;
    newSettings(state_, *model_);
    setWindowTitle(windowCaption(state_));
    refreshSettingsViews();
}

void TForm_Main::Action_Plik_Otworz_ustawienia()
{
    const QString path = chooseFile(false, 680);
    if (path.isEmpty() || state_.deviceNumber != 1)
        return;
    // The code import sets this flag for one read; a plain Open always loads the whole file.
    state_.importCodes = false;
    const OpenOutcome outcome = openSettings(path, state_, *model_);
    switch (outcome.status) {
    case OpenOutcome::Status::Failed:
        MessageBox(outcome.error, QString(), MbError);
        return;
    case OpenOutcome::Status::Refused:
        MessageBox(text(outcome.messageRow), QString(), MbWarning);
        return;
    case OpenOutcome::Status::Loaded:
        break;
    }
    if (outcome.oldLayout)
        MessageBox(text(775), QString(), MbWarning); // a 5.2 file, taken as 5.3
    refreshSettingsViews();
    setWindowTitle(windowCaption(state_));
}

bool TForm_Main::writeSettingsTo(const QString& path)
{
    if (state_.deviceNumber != 1)
        return false;
    QString error;
    if (!saveSettings(path, state_, *model_, &error)) {
        MessageBox(error, QString(), MbError);
        return false;
    }
    return true;
}

void TForm_Main::Action_Plik_Zapisz_ustawienia()
{
    if (state_.settingsFileName.isEmpty()) {
        Action_Plik_Zapisz_jako_ustawienia();
        return;
    }
    const QString question = text(720) + QFileInfo(state_.settingsFileName).fileName() + QLatin1Char('?');
    if (MessageBox(question, QString(), MbQuestion) != IdYes)
        return;
    writeSettingsTo(state_.settingsFileName);
}

void TForm_Main::Action_Plik_Zapisz_jako_ustawienia()
{
    const QString path = chooseFile(true, 681);
    if (path.isEmpty())
        return;
    if (writeSettingsTo(path))
        setWindowTitle(windowCaption(state_));
}

} // namespace velx

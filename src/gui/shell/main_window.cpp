#include "shell/main_window.h"

#include "codes/code_windows.h"
#include "codes/paperwork_commands.h"
#include "settings/ringing_grid.h"
#include "settings/settings_tab_1.h"
#include "settings/settings_tab_2.h"

#include "codes/code_table.h"
#include "common/central_versions.h"
#include "common/ini_file.h"
#include "common/program_settings.h"
#include "device/presence_poll.h"
#include "device/transfer_prompts.h"
#include "editor/settings_document.h"
#include "editor/settings_model.h"
#include "protocol/protocol.h"
#include "shell/window_widgets.h"
#include "shell/message_box.h"
#include "shell/standard_dialog_language.h"
#include "shell/page_control.h"
#include "shell/splash_window.h"
#include "shell/screen_room.h"
#include "shell/status_line.h"
#include "sim/simulated_unit.h"
#include "ui_language/interface_strings.h"
#include "ui_language/language_setting.h"
#include "ui_language/result_words.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QDir>
#include <QElapsedTimer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLockFile>
#include <QMimeData>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>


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

int versionItemFor(int centralVersionCode)
{
    const CentralVersion* version = findCentralVersion(centralVersionCode);
    return version ? version->radioItem : defaultCentralVersion().radioItem;
}

} // namespace

TForm_Main::TForm_Main(StartupOptions options, QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form_Main"));
    iniPath_ = options.iniPath.isEmpty() ? iniFilePath() : options.iniPath;
    settings_ = readProgramSettings(IniFile::load(iniPath_));

    timerSplash_ = new QTimer(this);
    timerSplash_->setObjectName(QStringLiteral("Timer_Splash"));
    timerSplash_->setInterval(kSplashMs);
    connect(timerSplash_, &QTimer::timeout, this, &TForm_Main::Timer_SplashTimer);
    device_ = new DeviceSession(this);
    connect(device_, &DeviceSession::lockChanged, this, &TForm_Main::showLock);
    connect(device_, &DeviceSession::pollFinished, this, &TForm_Main::applyPoll);
    connect(device_, &DeviceSession::reportDuringWork, this,
            [](const QString& text) { MessageBox(text, QString(), MbError); });
    // A close asked for during a command is asked again once it is over.
    connect(device_, &DeviceSession::commandFinished, this, [this] {
        if (std::exchange(closeRequested_, false))
            QTimer::singleShot(0, this, &QWidget::close);
    });

    createActions();
    createMenus();
    createToolBar();

    // The controls scroll when the window is made smaller than they need; the status line
    // stays in view along the bottom.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(6, 6, 6, 0);
    column->setSpacing(6);
    column->addWidget(createTopRow());
    createPages();
    column->addWidget(pageControl_, 1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ScrollArea_Main"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    // Any size will do: the scroll area fits the content to its room when it is laid out.
    // Without one, showing the content would work out its whole preferred size first.
    content->resize(1, 1);
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(scroll, 1);
    statusLine_ = new StatusLine(central);
    outer->addWidget(statusLine_);
    setCentralWidget(central);

    for (const auto& [keys, step] : {std::pair{QKeySequence::NextChild, 1}, std::pair{QKeySequence::PreviousChild, -1}}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { pageControl_->showNeighbourPage(step); });
    }

    // The interface language: read from the INI file and written back at once, so that the
    // file always holds the key. A language given on the command line is for this run only.
    QString languageError;
    int language = startUpLanguageSetting(iniPath_, &languageError);
    if (options.languageOverride && isValidLanguage(*options.languageOverride))
        language = *options.languageOverride;
    state_.language = language;
    previousLanguage_ = language;
    qtTexts_ = std::make_unique<StandardDialogLanguage>();
    qtTexts_->setLanguage(language);
    languageItems_[static_cast<std::size_t>(language)]->setChecked(true);
    QString codeTableError;
    const CodeSourceTable codeSource = settings_.codeSourceTablePath.isEmpty()
        ? defaultCodeSourceTable()
        : loadCodeSourceTable(settings_.codeSourceTablePath, &codeTableError);
    model_ = std::make_unique<SettingsModel>(language, codeSource);

    state_.centralVersionCode = kDefaultCentralVersionCode;
    versionButtons_->button(defaultCentralVersion().radioItem)->setChecked(true);
    model_->applyVersionRules(state_.centralVersionCode);
    hostSettingsTabs();
    connectCodeWindows(*this);
    connectPaperworkCommands(*this);
    createServiceTools();
    Ustaw_WJ_na_komponentach();
    setWindowTitle(QString::fromLatin1(kProgramTitle) + QStringLiteral("[*]"));
    state_.fileFormatWord = 4;
    Wybor_Urzadzenia(1, true);
    state_.settingsFileName.clear();
    state_.textsFileName.clear();
    state_.exportFileName.clear();
    const WindowMemory memory = loadWindowMemory(iniPath_);
    files_ = std::make_unique<SettingsFileCommands>(this, state_, *model_, startFolder(memory.folder));
    files_->setRecentFiles(memory.recentFiles);
    rebuildRecentMenu();
    loadCableDriver(options);
    showCaption(); // with the mark of a simulated unit
    // A code source table named in velx.ini that cannot be used: the built-in one is taken.
    if (!codeTableError.isEmpty() && !startupFailed_)
        MessageBox(codeTableError, QString(), MbWarning);
    if (!languageError.isEmpty() && !startupFailed_)
        MessageBox(languageError, QString(), MbWarning);

    // The designed size where the screen has room for it, never more than the screen.
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    const QSize designed = firstWindowSize();
    const QRect available = availableRoom(this);
    resize(designed.boundedTo(available.size() - QSize(kFrameAllowance, kFrameAllowance)));
    restoreWindow(memory);
    setAcceptDrops(true);
    // Edits reach the model from every tab and dialog, always after a key or a click: the mark
    // of unsaved changes is brought up to date after each.
    qApp->installEventFilter(this);
}

TForm_Main::~TForm_Main()
{
    // The device thread ends after the job it runs (none runs once the window is idle).
    delete device_;
    if (splash_)
        delete splash_.data();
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
    const int bars = menuBar()->sizeHint().height() + toolBar_->sizeHint().height() + statusLine_->sizeHint().height();
    return designedSize().expandedTo(QSize(content.width(), content.height() + bars));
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
    actNew_->setIcon(newSettingsIcon());
    actOpen_ = makeAction("Action_Plik_Otworz_ustawienia");
    actOpen_->setIcon(openSettingsIcon());
    actSave_ = makeAction("Action_Plik_Zapisz_ustawienia");
    actSave_->setIcon(saveSettingsIcon());
    actSaveAs_ = makeAction("Action_Plik_Zapisz_jako_ustawienia");
    actImportCodes_ = makeAction("Importujkody1");
    actImportCodes_->setIcon(importCodesIcon());
    actClose_ = makeAction("Zakocz");
    actAdminLogin_ = makeAction("Action_Opcje_Admin");
    actRestart_ = makeAction("Ponowne_uruchomienie_centrali");
    actUsbInfo_ = makeAction("OUSB1");
    actHelp_ = makeAction("Dodatkowe1");
    actAbout_ = makeAction("Onas1");
    actCheckVersion_ = makeAction("Sprwersj2");
    actReadSettings_ = makeAction("Action_VELX_odczytaj_ustawienia");
    actWriteSettings_ = makeAction("Action_VELX_zapisz_ustawienia");

    // The platform's keys for the file commands, shown in the menu.
    actNew_->setShortcut(QKeySequence::New);
    actOpen_->setShortcut(QKeySequence::Open);
    actSave_->setShortcut(QKeySequence::Save);
    // Some desktops give Save As no key; Ctrl+Shift+S is what users try there.
    const QList<QKeySequence> saveAsKeys = QKeySequence::keyBindings(QKeySequence::SaveAs);
    actSaveAs_->setShortcuts(saveAsKeys.isEmpty() ? QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+S"))}
                                                  : saveAsKeys);
    actClose_->setShortcut(QKeySequence::Quit);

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
    recentMenu_ = fileMenu_->addMenu(QString());
    recentMenu_->setObjectName(QStringLiteral("Menu_Ostatnie_pliki"));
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
        // Never narrower than the caption (no fixed least width, which would win over the
        // caption): a small window scrolls instead of cutting words.
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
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
    for (int item = 0; item < versionRadioItemCount(); ++item) {
        auto* radio = new QRadioButton(QString::fromLatin1(centralVersionOfRadioItem(item).radioCaption),
                                       versionGroup_);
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
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    }

    gauge_ = new QProgressBar(deviceGroup_);
    gauge_->setObjectName(QStringLiteral("Gauge_VELX"));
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
    auto* gaugeRow = new QHBoxLayout;
    gaugeRow->addWidget(gauge_, 1);
    gaugeRow->addWidget(gaugeStepLabel_);
    grid->addLayout(gaugeRow, 2, 0, 1, 2);
    grid->addWidget(cableNoteLabel_, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return deviceGroup_;
}

void TForm_Main::createPages()
{
    pageControl_ = new PageControlWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl"));
    pageControl_->setChangeGuard([this] { return device_->locked(); });
    for (const PageEntry& entry : kPages) {
        auto* page = new QWidget(pageControl_);
        page->setObjectName(QString::fromLatin1(entry.name));
        const int index = pageControl_->addTab(page, QString());
        setTabImage(index, kTabImageInactive);
    }
    connect(pageControl_, &QTabWidget::currentChanged, this, &TForm_Main::pageChanged);
}

// The two settings tabs are views over the model: they follow the window's two signals. The
// first is built with the window; the second when its page is first brought to the front.
void TForm_Main::hostSettingsTabs()
{
    // Made inside their pages, so that nothing is styled twice.
    auto host = [this](const char* pageName) {
        auto* page = pageControl_->findChild<QWidget*>(QString::fromLatin1(pageName));
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        return page;
    };
    QWidget* page1 = host(kPages[0].name);
    host(kPages[1].name);
    auto* tab1 = tab1_ = new SettingsTab1(*model_, state_, page1);
    page1->layout()->addWidget(tab1);
    connect(this, &TForm_Main::settingsModelChanged, tab1, &SettingsTab1::showModel);
    connect(this, &TForm_Main::interfaceStringsApplied, tab1, &SettingsTab1::applyInterfaceStrings);
    connect(tab1, &SettingsTab1::settingsEdited, this,
            [this] { setWindowModified(files_ && files_->hasUnsavedChanges()); });
    createRowEditDialog();
}

SettingsTab2* TForm_Main::settingsTab2()
{
    if (tab2_)
        return tab2_;
    auto* page2 = pageControl_->findChild<QWidget*>(QString::fromLatin1(kPages[1].name));
    auto* tab2 = tab2_ = new SettingsTab2(*model_, state_, page2);
    connect(this, &TForm_Main::settingsModelChanged, tab2, &SettingsTab2::showModel);
    connect(this, &TForm_Main::interfaceStringsApplied, tab2, &SettingsTab2::applyInterfaceStrings);
    connect(tab2->ringingGrid(), &RingingGrid::editRequested, this, &TForm_Main::editRinging);
    connect(tab2, &SettingsTab2::globalEditRequested, this, &TForm_Main::editRingingOfAll);
    // What the window has shown so far, shown once.
    tab2->applyInterfaceStrings();
    tab2->showModel();
    page2->layout()->addWidget(tab2);
    return tab2;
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
        device_->stopPolling();
        startupFailed_ = true;
        if (load.error == device::DriverError::BadSimulatorOptions)
            MessageBox(load.detail, QString(), MbError);
        else
            MessageBox(text(751)); // "Install the USB driver!"
        return;
    }
    // A real cable opens for one program at a time: a second velx says so and offers to go on
    // with files only. The simulated unit needs no such care.
    if (load.driver->name() != QLatin1String("simulator")) {
        const QString lockPath = options.cableLockPath.isEmpty()
            ? QDir::temp().filePath(QStringLiteral("velx-cable.lock"))
            : options.cableLockPath;
        if (!device_->claimCable(lockPath)) {
            if (MessageBox(text(787), QString(), MbWarningYesNo) != IdYes) {
                startupFailed_ = true;
                return;
            }
            withoutCable_ = true;
            return;
        }
    }
    device_->attach(std::move(load.driver));
    if (device_->driver()->name() == QLatin1String("simulator")) {
        simulatedUnit_ = true;
        const auto* unit = dynamic_cast<const device::SimulatedCentralUnit*>(device_->driver());
        statusLine_->setSimulatedUnit(unit ? unit->options().statePath : QString());
    }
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
    if (withoutCable_)
        showNoCable();
    device_->startPolling();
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
        state_.centralVersionCode = kDefaultCentralVersionCode;
        if (clearContents) {
            model_->D1_Wyczysc_Zakladki(true, true, false);
            refreshSettingsViews();
        }
        // The display texts (third flag) and their image slots belong to the texts tab.
    }
    for (int page = 0; page < pageControl_->count(); ++page)
        pageControl_->setTabVisible(page, page >= first && page <= last);
    if (state_.serviceMode) {
        ensureTextsTab();
        ensureUsbTestPage();
        pageControl_->setTabVisible(kUsbTestPage, true);
    }
    if (last >= first) {
        pageControl_->setCurrentIndex(first);
        for (int page = first; page <= last; ++page)
            setTabImage(page, page == first ? kTabImageActive : kTabImageInactive);
        previousPage_ = first;
    }
}

void TForm_Main::D1_Blokada(bool locked, bool hourglass)
{
    if (locked)
        device_->lock(hourglass);
    else
        device_->unlock();
}

void TForm_Main::showLock(bool locked)
{
    for (const char* name : kLockedControls)
        if (auto* widget = findChild<QWidget*>(QString::fromLatin1(name)))
            widget->setEnabled(!locked);
    fileMenu_->menuAction()->setEnabled(!locked);
    languageMenu_->menuAction()->setEnabled(!locked);
}

void TForm_Main::setTabImage(int page, int image)
{
    pageControl_->setTabIcon(page, tabIcon(image == kTabImageActive));
    pageControl_->tabBar()->setTabData(page, image);
}

int TForm_Main::tabImage(int page) const
{
    return pageControl_->tabBar()->tabData(page).toInt();
}

void TForm_Main::pageChanged(int index)
{
    if (index >= 0 && pageControl_->widget(index)->objectName() == QLatin1String(kPages[1].name))
        settingsTab2();
    if (previousPage_ >= 0 && previousPage_ < pageControl_->count() && previousPage_ != index)
        setTabImage(previousPage_, kTabImageInactive);
    if (index >= 0)
        setTabImage(index, kTabImageActive);
    previousPage_ = index;
}

// ---------------------------------------------------------------------------------------
// Commands

void TForm_Main::showCentralVersionChoice()
{
    versionButtons_->button(versionItemFor(state_.centralVersionCode))->setChecked(true);
}

void TForm_Main::RadioGroup_jaka_centralaClick()
{
    const auto markChanges = qScopeGuard([this] {
        if (files_)
            setWindowModified(files_->hasUnsavedChanges());
    });
    const int item = versionButtons_->checkedId();
    if (item >= 0 && item < versionRadioItemCount())
        state_.centralVersionCode = centralVersionOfRadioItem(item).code;
    model_->applyVersionRules(state_.centralVersionCode);
    Ustaw_WJ_na_komponentach();
}

void TForm_Main::Action_Plik_Zamknij()
{
    close();
}

void TForm_Main::closeEvent(QCloseEvent* event)
{
    if (deviceBusy()) {
        // Asked again once the exchange on the cable is over.
        closeRequested_ = true;
        event->ignore();
        return;
    }
    // Unsaved settings or texts: Save / Discard / Cancel, as New and Open ask; otherwise
    // "Are you sure want to exit the VELX?".
    if (hasUnsavedWork()) {
        if (!files_->askToKeepChanges() || !askToKeepTexts()) {
            showCaption();
            event->ignore();
            return;
        }
    } else if (MessageBox(text(752), QString(), MbQuestion) != IdYes) {
        event->ignore();
        return;
    }
    rememberWindow();
    device_->stopPolling();
    timerSplash_->stop();
    if (splash_)
        splash_->close();
    event->accept();
}

// ---------------------------------------------------------------------------------------
// Interface language

void TForm_Main::changeInterfaceLanguage(int language)
{
    if (language < 0 || language >= kLanguageCount || deviceBusy() || device_->locked())
        return;
    languageItems_[static_cast<std::size_t>(language)]->setChecked(true);
    previousLanguage_ = state_.language;
    state_.language = language;
    model_->setLanguage(language); // no stored value changes: the views show the words
    qtTexts_->setLanguage(language);
    Ustaw_WJ_na_komponentach();
    showCaption();
    QString error;
    if (!writeLanguageSetting(iniPath_, language, &error))
        MessageBox(error, QString(), MbWarning);
}

// Every menu title and every item of a menu gets a letter of its own for the keyboard, in
// whichever language the texts are.
void TForm_Main::giveMnemonics()
{
    QList<QMenu*> menus;
    QStringList titles;
    for (QAction* entry : menuBar()->actions()) {
        if (QMenu* menu = entry->menu()) {
            menus << menu;
            titles << withoutMnemonic(menu->title());
        }
    }
    titles = withMnemonics(titles);
    for (qsizetype i = 0; i < menus.size(); ++i) {
        menus[i]->setTitle(titles[i]);
        QList<QAction*> items;
        QStringList texts;
        for (QAction* item : menus[i]->actions()) {
            if (item->isSeparator() || item->menu())
                continue;
            items << item;
            texts << withoutMnemonic(item->text());
        }
        texts = withMnemonics(texts);
        for (qsizetype j = 0; j < items.size(); ++j)
            items[j]->setText(texts[j]);
    }
}

void TForm_Main::Ustaw_WJ_na_komponentach()
{
    fileMenu_->setTitle(text(0));
    recentMenu_->setTitle(text(786));
    actNew_->setText(text(1));
    actOpen_->setText(text(2));
    actSave_->setText(text(3));
    actSaveAs_->setText(text(4));
    actClose_->setText(text(5));
    optionsMenu_->setTitle(text(10));
    actAdminLogin_->setText(text(11));
    actRestart_->setText(text(17));
    actCheckVersion_->setText(text(18));
    actGoToApartment_->setText(text(917));
    actLogOut_->setText(text(926));
    actShowBackups_->setText(text(928));
    actImportCodes_->setText(text(19));
    languageMenu_->setTitle(text(20));
    // Each language is named in its own words ("Polski", "English", "Deutsch"), so that a
    // user finds his own whatever the interface speaks now.
    languageItems_[0]->setText(uiText(kPolish, 21));
    languageItems_[1]->setText(uiText(kEnglish, 22));
    languageItems_[2]->setText(uiText(kGerman, 23));
    languageItems_[5]->setText(uiText(5, 26));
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
    readButton_->setToolTip(text(776));
    writeButton_->setToolTip(text(777));
    showPasswordButton_->setToolTip(text(778));

    for (int page = 0; page < pageControl_->count(); ++page)
        pageControl_->setTabText(page, text(kPages[page].titleRow));
    giveMnemonics();

    statusLine_->setLanguage(state_.language);
    emit interfaceStringsApplied();
}

} // namespace velx

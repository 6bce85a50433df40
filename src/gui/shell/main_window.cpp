#include "shell/main_window.h"
#include "shell/main_menus.h"
#include "shell/top_row.h"

#include "codes/code_windows.h"
#include "codes/paperwork_commands.h"
#include "compare/compare_commands.h"
#include "device/driver_start.h"
#include "device/input_lock.h"
#include "service/service_commands.h"
#include "history/edit_history.h"

#include "codes/code_table.h"
#include "common/central_versions.h"
#include "common/ini_file.h"
#include "common/program_settings.h"
#include "editor/settings_model.h"
#include "ui_language/interface_strings.h"
#include "shell/message_box.h"
#include "shell/standard_dialog_language.h"
#include "shell/page_control.h"
#include "shell/splash_window.h"
#include "shell/screen_room.h"
#include "shell/status_line.h"
#include "texts/texts_commands.h"
#include "ui_language/language_setting.h"
#include "ui_language/result_words.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

namespace velx {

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
    device_->setLanguageSource([this] { return state_.language; });
    connect(device_, &DeviceSession::lockChanged, this, &TForm_Main::showLock);
    connect(device_, &DeviceSession::pollFinished, this, &TForm_Main::applyPoll);
    connect(device_, &DeviceSession::reportDuringWork, this,
            [](const QString& text) { MessageBox(text, QString(), MbError); });
    // A close asked for during a command is asked again once it is over.
    connect(device_, &DeviceSession::commandFinished, this, [this] {
        if (std::exchange(closeRequested_, false))
            QTimer::singleShot(0, this, &QWidget::close);
    });

    textsCommands_ = std::make_unique<TextsCommands>(*this);
    transfers_ = std::make_unique<SettingsTransferCommands>(*this);
    createFrame();

    createCentralArea();

    // The interface language: read from the INI file and written back at once, so that the
    // file always holds the key. A language given on the command line is for this run only.
    Failure languageFailure;
    int language = startUpLanguageSetting(iniPath_, &languageFailure);
    if (options.languageOverride && isValidLanguage(*options.languageOverride))
        language = *options.languageOverride;
    state_.language = language;
    previousLanguage_ = language;
    qtTexts_ = std::make_unique<StandardDialogLanguage>();
    qtTexts_->setLanguage(language);
    menus_->actions().languages[static_cast<std::size_t>(language)]->setChecked(true);
    Failure codeTableFailure;
    const CodeSourceTable codeSource = settings_.codeSourceTablePath.isEmpty()
        ? defaultCodeSourceTable()
        : loadCodeSourceTable(settings_.codeSourceTablePath, codeTableFailure);
    session_ = std::make_unique<SettingsSession>(language, codeSource);
    // The first device's tabs start empty, for the default generation, and are filled once: by
    // the interface texts below.
    session_->newSettings();
    historyCommands_ = std::make_unique<HistoryCommands>(*this);
    showCentralVersionChoice();
    tabs_ = std::make_unique<SettingsTabsHost>(*this);
    connectCodeWindows(*this);
    connectPaperworkCommands(*this);
    connectCompareCommands(*this);
    serviceCommands_ = std::make_unique<ServiceCommands>(*this);
    Ustaw_WJ_na_komponentach();
    setWindowTitle(QString::fromLatin1(kProgramTitle) + QStringLiteral("[*]"));
    state_.fileFormatWord = 4;
    Wybor_Urzadzenia(1, false);
    const WindowMemory memory = loadWindowMemory(iniPath_);
    files_ = std::make_unique<SettingsFileCommands>(this, state_, *session_, startFolder(memory.folder));
    // Every change of the settings brings the caption's mark of unsaved changes up to date.
    connect(session_.get(), &SettingsSession::settingsChanged, this, [this] { setWindowModified(hasUnsavedWork()); });
    files_->setRecentFiles(memory.recentFiles);
    rebuildRecentMenu();
    loadCableDriver(options);
    showCaption(); // with the mark of a simulated unit
    // A code source table named in velx.ini that cannot be used: the built-in one is taken.
    if (codeTableFailure && !startupFailed_)
        MessageBox(codeTableRefusedText(state_.language, codeTableFailure), QString(), MbWarning);
    if (languageFailure && !startupFailed_)
        MessageBox(languageNotKeptText(state_.language, languageFailure), QString(), MbWarning);

    // The designed size where the screen has room for it, never more than the screen.
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    const QSize designed = firstWindowSize();
    const QRect available = availableRoom(this);
    resize(designed.boundedTo(available.size() - QSize(kFrameAllowance, kFrameAllowance)));
    restoreWindowPlace(*this, memory);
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

QString TForm_Main::text(int row) const
{
    return uiText(state_.language, row);
}

// ---------------------------------------------------------------------------------------
// Building the window

void TForm_Main::loadCableDriver(const StartupOptions& options)
{
    const DriverStart start = startCableDriver(*device_, {options.driverChoice, options.loadDriver, options.cableLockPath},
                                               settings_.driver, iniPath_, state_.language);
    startupFailed_ = start.outcome == DriverStart::Outcome::Failed;
    withoutCable_ = start.outcome == DriverStart::Outcome::WithoutCable;
    simulatedUnit_ = start.simulated;
    if (start.simulated)
        statusLine_->setSimulatedUnit(start.simulatorStatePath);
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
        splash_->fadeOutAndClose();
        delete splash_.data();
    }
    startWithoutSplash();
}

// ---------------------------------------------------------------------------------------
// Device choice, lock, tabs

void TForm_Main::colourInstallerPasswordField()
{
    QPalette palette = topRow_->passwordEdit()->palette();
    palette.setColor(QPalette::Base, installerHighlight_ ? QColor(0, 255, 0) : QColor(255, 251, 240));
    topRow_->passwordEdit()->setPalette(palette);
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
        // A cleared editor is for the default generation.
        if (clearContents) {
            session_->clear();
            refreshSettingsViews();
        }
        // The display texts (third flag) and their image slots belong to the texts tab.
    }
    for (int page = 0; page < pageControl_->count(); ++page)
        pageControl_->setTabVisible(page, page >= first && page <= last);
    if (state_.serviceMode) {
        textsCommands_->ensureTab();
        serviceCommands_->ensureUsbTestPage();
        pageControl_->setTabVisible(PageControlWidget::kUsbTestPage, true);
    }
    if (last >= first) {
        pageControl_->setCurrentIndex(first);
        for (int page = first; page <= last; ++page)
            pageControl_->setTabImage(page, page == first ? PageControlWidget::kImageActive
                                                          : PageControlWidget::kImageInactive);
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
    enableLockedControls(*this, !locked);
    menus_->menus().file->menuAction()->setEnabled(!locked);
    menus_->menus().edit->menuAction()->setEnabled(!locked);
    menus_->menus().language->menuAction()->setEnabled(!locked);
}

int TForm_Main::tabImage(int page) const
{
    return pageControl_->tabImage(page);
}

void TForm_Main::pageChanged(int index)
{
    if (index >= 0 && pageControl_->widget(index) == pageControl_->mainPage(PageControlWidget::kSettings2Page))
        tabs_->tab2();
    if (previousPage_ >= 0 && previousPage_ < pageControl_->count() && previousPage_ != index)
        pageControl_->setTabImage(previousPage_, PageControlWidget::kImageInactive);
    if (index >= 0)
        pageControl_->setTabImage(index, PageControlWidget::kImageActive);
    previousPage_ = index;
}

// ---------------------------------------------------------------------------------------
// Commands

void TForm_Main::showCentralVersionChoice()
{
    topRow_->showCentralVersion(session_->centralVersionCode());
}

void TForm_Main::RadioGroup_jaka_centralaClick()
{
    const int item = topRow_->versionButtons()->checkedId();
    // A version chosen again applies its rules again (forced values), as every choice does.
    session_->setCentralVersion(item >= 0 && item < versionRadioItemCount() ? centralVersionOfRadioItem(item).code
                                                                            : session_->centralVersionCode());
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
        if (!files_->askToKeepChanges() || !textsCommands_->askToKeep()) {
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
    menus_->actions().languages[static_cast<std::size_t>(language)]->setChecked(true);
    previousLanguage_ = state_.language;
    state_.language = language;
    session_->model().setLanguage(language); // no stored value changes: the views show the words
    qtTexts_->setLanguage(language);
    Ustaw_WJ_na_komponentach();
    showCaption();
    if (const Failure failed = writeLanguageSetting(iniPath_, language))
        MessageBox(languageNotKeptText(language, failed), QString(), MbWarning);
}

void TForm_Main::Ustaw_WJ_na_komponentach()
{
    menus_->applyTexts(state_.language);
    if (historyCommands_)
        editHistory().setLanguage(state_.language); // Undo and Redo name their steps again
    topRow_->applyTexts(state_.language);
    pageControl_->applyPageTitles(state_.language);

    statusLine_->setLanguage(state_.language);
    emit interfaceStringsApplied();
    menus_->giveLettersToAddedItems(); // the other rooms' items have their words now
}

} // namespace velx

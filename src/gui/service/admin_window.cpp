/*
 * A modal dialog that checks the administrator password on a worker thread and reports the outcome
 * through loginChecked and the applyOutcome callback. Only one check runs at a time; while it
 * runs, the field and Login are disabled and the wait cursor is shown. A counter ties each
 * thread's finished signal to its own check, so a check that Cancel or the destructor already
 * waited for and dropped is never finished a second time. The known hashes come from the hashes
 * callback when it is set, and from the shipped ones otherwise.
 */
#include "service/admin_window.h"

#include "common/program_title.h"
#include "ui_language/interface_strings.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

namespace velx {

TForm_Admin::TForm_Admin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form_Admin"));
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    setModal(true);

    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("Label1"));
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("Edit_Haslo_Administratora"));
    password_->setMaxLength(kPasswordLength);
    password_->setEchoMode(QLineEdit::Password);
    login_ = new QPushButton(this);
    login_->setObjectName(QStringLiteral("BitBtn_Zaloguj"));
    login_->setAutoDefault(false);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName(QStringLiteral("BitBtn_Anuluj"));
    // Enter cancels: only a click on Login logs in.
    cancel_->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->addWidget(label_, 0, 0);
    grid->addWidget(password_, 0, 1, 1, 2);
    grid->addWidget(login_, 1, 1);
    grid->addWidget(cancel_, 1, 2);
    setMinimumSize(kWidth, kHeight);

    connect(login_, &QPushButton::clicked, this, &TForm_Admin::BitBtn_ZalogujClick);
    connect(cancel_, &QPushButton::clicked, this, &TForm_Admin::reject);
}

TForm_Admin::~TForm_Admin()
{
    waitForCheck();
}

void TForm_Admin::showStrings(int language)
{
    label_->setText(uiText(language, 470));
    login_->setText(uiText(language, 471));
    cancel_->setText(uiText(language, 472));
    cancel_->setDefault(true);
    // The field takes focus each time the texts are shown.
    password_->setFocus();
}

void TForm_Admin::BitBtn_ZalogujClick()
{
    // A second click during a check is ignored.
    if (worker_)
        return;
    // The worker gets copies only: the dialog may be closed before it ends.
    const QString typed = password_->text();
    const AdminPasswordHashes known = hashes ? hashes() : shippedAdminPasswordHashes();
    // The result is shared: the worker writes it, and endWorker reads it only after wait(), once
    // the write is done. It starts as Wrong.
    auto outcome = std::make_shared<LoginOutcome>(LoginOutcome::Wrong);
    workerOutcome_ = outcome;
    worker_ = QThread::create([typed, known, outcome] { *outcome = checkAdminPassword(typed, known); });
    worker_->setObjectName(QStringLiteral("AdminPasswordCheck"));
    // Queued: finished is sent from the worker's thread; the login ends on the window's.
    // A check that a close waited for and dropped is not finished again.
    const int number = ++checkNumber_;
    connect(worker_, &QThread::finished, this, [this, number] {
        if (number == checkNumber_)
            finishCheck();
    }, Qt::QueuedConnection);
    setChecking(true);
    // The thread starts only after finished is connected, so its end cannot be missed.
    worker_->start();
}

LoginOutcome TForm_Admin::endWorker()
{
    // A QThread must not be deleted while it runs, hence the wait before the delete.
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
    const LoginOutcome outcome = *workerOutcome_;
    workerOutcome_.reset();
    // Restores the cursor that setChecking(true) pushed, once for each check.
    setChecking(false);
    return outcome;
}

void TForm_Admin::finishCheck()
{
    // Guards against a finished signal arriving after the worker is already gone.
    if (!worker_)
        return;
    const LoginOutcome outcome = endWorker();
    password_->clear();
    // The dialog closes and the field is cleared before the signal and the callback see the
    // outcome.
    accept();
    emit loginChecked(outcome);
    if (applyOutcome)
        applyOutcome(outcome);
}

void TForm_Admin::waitForCheck()
{
    if (!worker_)
        return;
    // Raising the number turns the still-queued finished of this check into a no-op.
    ++checkNumber_;
    endWorker(); // its outcome is dropped
}

void TForm_Admin::reject()
{
    waitForCheck();
    password_->clear();
    QDialog::reject();
}

void TForm_Admin::setChecking(bool on)
{
    password_->setEnabled(!on);
    login_->setEnabled(!on);
    // The override cursor set here is taken off again by setChecking(false), which endWorker
    // calls.
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace velx

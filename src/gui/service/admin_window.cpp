#include "service/admin_window.h"

#include "common/program_title.h"
#include "ui_language/interface_strings.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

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
    connect(cancel_, &QPushButton::clicked, this, [this] {
        password_->clear();
        reject();
    });
}

void TForm_Admin::showStrings(int language)
{
    label_->setText(uiText(language, 470));
    login_->setText(uiText(language, 471));
    cancel_->setText(uiText(language, 472));
    cancel_->setDefault(true);
    password_->setFocus();
}

void TForm_Admin::BitBtn_ZalogujClick()
{
    LoginOutcome outcome = LoginOutcome::Wrong;
    {
        // Each role's hash takes a noticeable moment to derive.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        outcome = checkAdminPassword(password_->text(), hashes ? hashes() : shippedAdminPasswordHashes());
    }
    password_->clear();
    accept();
    if (applyOutcome)
        applyOutcome(outcome);
}

} // namespace velx

/*
 * Builds the modal dialog for renaming a button: a bold heading, a caption label, a line edit and
 * accept/cancel buttons laid out in a grid. prepare fills the four captions from interface strings
 * 491 to 494 and loads the current name into the edit, selected and focused. After exec returns,
 * editedName reads whatever the edit holds.
 */
#include "service/rename_dialog.h"

#include "common/program_title.h"
#include "ui_language/interface_strings.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velx {

TForm_Zmiana_Nazwy_Przycisku::TForm_Zmiana_Nazwy_Przycisku(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form_Zmiana_Nazwy_Przycisku"));
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    setModal(true);
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    QFont bold = label1_->font();
    bold.setBold(true);
    label1_->setFont(bold);
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("D1_Edit_Nazwa_Przycisku"));
    // The limit stops typing beyond 30 characters and also cuts a longer caption passed to prepare
    // down to 30.
    name_->setMaxLength(kNameLength);
    accept_ = new QPushButton(this);
    accept_->setObjectName(QStringLiteral("D1_Button_Zatwierdz_zmiane_nazwy_przycisku"));
    accept_->setAutoDefault(false);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName(QStringLiteral("D1_Button_Anuluj_zmiane_nazwy_przycisku"));
    // Cancel is the default button and accept is not auto-default, so pressing Enter closes the
    // dialog with reject. The name changes only when accept is clicked.
    cancel_->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label1_, 0, 0, 1, 3);
    grid->addWidget(label2_, 1, 0);
    grid->addWidget(name_, 1, 1, 1, 2);
    grid->addWidget(accept_, 2, 1);
    grid->addWidget(cancel_, 2, 2);
    name_->setMinimumWidth(220);

    connect(accept_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm_Zmiana_Nazwy_Przycisku::prepare(int language, const QString& caption)
{
    label1_->setText(uiText(language, 491));
    label2_->setText(uiText(language, 492));
    accept_->setText(uiText(language, 493));
    cancel_->setText(uiText(language, 494));
    name_->setText(caption);
    // Selecting everything lets typed text replace the old name at once.
    name_->selectAll();
    name_->setFocus();
}

QString TForm_Zmiana_Nazwy_Przycisku::editedName() const
{
    return name_->text();
}

} // namespace velx

#pragma once
// Small pieces of the main window: its pictures, the installer-password field's input rule,
// and the file dialogs' filters.

#include <QIcon>
#include <QString>
#include <QStringList>
#include <QValidator>

namespace velx {

// Tab images: the page in front (12) and the pages in the background (11).
QIcon tabIcon(bool active);
// A new page with a green plus: coloured, so that the tool bar's greyed (locked) state of it
// looks clearly different.
QIcon newSettingsIcon();
// The toolbar's Open, Save and Import codes pictures: a folder, a diskette, an arrow down.
QIcon openSettingsIcon();
QIcon saveSettingsIcon();
QIcon importCodesIcon();
// An eye, for the button that shows the installer password while it is held down.
QIcon eyeIcon();

// Digits only, at most eight: whatever else is typed or pasted is dropped.
class InstallerPasswordValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
QString digitsOnly(const QString& text);

// A filter of the form "Intercom VELX (*.vel)|*.vel" (description|pattern pairs) in the form
// the dialogs take: "Intercom VELX (*.vel)".
QString dialogFilter(const QString& pairs);

// Gives each of `texts` a keyboard mnemonic (an "&" before a letter) that none of the others
// uses: the first free letter of the text, else the text stays without one. Texts that carry
// one already keep it.
QStringList withMnemonics(const QStringList& texts);
// The text without its mnemonic marker ("&&" stays a literal "&").
QString withoutMnemonic(QString text);

} // namespace velx

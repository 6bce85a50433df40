#pragma once
// Small pieces of the windows: pictures drawn for both screen scales, the file dialogs'
// filters and the menus' keyboard letters.

#include <QIcon>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;

namespace velx {

// An icon drawn at 1x and 2x by `paint`, in points of a `side` x `side` square.
QIcon paintedIcon(int side, const std::function<void(QPainter&)>& paint);
// An eye, for the button that shows the installer password while it is held down.
QIcon eyeIcon();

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

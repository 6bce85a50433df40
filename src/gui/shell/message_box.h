#pragma once
// The program's one message box: MessageBox(text, caption, flags) shows a standard box and
// returns the code of the button that was pressed. The flags follow the classic Windows
// values the program has always used: the low nibble picks the buttons, the next one the icon.

#include "common/program_title.h"

#include <QString>

#include <functional>

namespace velx {

enum MessageBoxFlags : int {
    MbOk = 0x00,
    MbOkCancel = 0x01,
    MbYesNoCancel = 0x03,
    MbYesNo = 0x04,
    MbSaveDiscardCancel = 0x07, // unsaved changes: IdYes to save, IdNo to discard, IdCancel
    MbIconError = 0x10,
    MbIconQuestion = 0x20,
    MbIconWarning = 0x30,
    MbIconInformation = 0x40,

    // The four combinations in use.
    MbError = MbIconError | MbOk,             // 16
    MbQuestion = MbIconQuestion | MbYesNo,    // 36
    MbWarning = MbIconWarning | MbOk,         // 48
    MbWarningYesNo = MbIconWarning | MbYesNo, // 52
    MbSaveChanges = MbIconQuestion | MbSaveDiscardCancel,
};

enum MessageBoxResult : int {
    IdOk = 1,
    IdCancel = 2,
    IdYes = 6,
    IdNo = 7,
};

// Shows the box modally over the active window and returns IdOk, IdCancel, IdYes or IdNo.
// An empty caption becomes the program title. Must be called on the user-interface thread.
int MessageBox(const QString& text, const QString& caption = QString(), int flags = MbOk);

// A message about a file: the text, then the file's name on a line of its own, with any
// control character in the name shown escaped.
QString textNamingFile(const QString& text, const QString& path);

// Who answers MessageBox instead of a dialog (used by tests and by the screenshot run, which
// must never wait for a person). The handler gets the caption after the empty-caption rule.
using MessageBoxHandler = std::function<int(const QString& text, const QString& caption, int flags)>;
// Installs `handler` (an empty one restores the dialog) and returns the one it replaces.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

} // namespace velx

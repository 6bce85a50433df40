/*
 * Maps a Windows-style flag word onto a QMessageBox and maps the pressed button back to an Id
 * result. The low nibble chooses the buttons and their Enter and Escape buttons, and the next
 * nibble chooses the icon. A handler installed through setMessageBoxHandler answers every call
 * before any dialog is built, so a call need not wait for a person.
 */
#include "shell/message_box.h"

#include "common/file_access.h"

#include <QDir>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace velx {

namespace {

MessageBoxHandler& installedHandler()
{
    // A function-local static is built on first use, so installing a handler does not depend on
    // the order in which static objects are initialised.
    static MessageBoxHandler handler;
    return handler;
}

QMessageBox::Icon iconFor(int flags)
{
    // Masking with 0xF0 drops the button bits: MbQuestion (36, 0x24) gives 0x20, the question
    // icon. Any other value, such as 0x50, shows no icon.
    switch (flags & 0xF0) {
    case MbIconError: return QMessageBox::Critical;
    case MbIconQuestion: return QMessageBox::Question;
    case MbIconWarning: return QMessageBox::Warning;
    case MbIconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons buttonsFor(int flags)
{
    // MbSaveChanges (0x27) masked gives 0x07, the Save/Discard/Cancel set. Values without a case,
    // such as 0x02, fall back to a lone Ok.
    switch (flags & 0x0F) {
    case MbOkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MbYesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MbYesNo: return QMessageBox::Yes | QMessageBox::No;
    case MbSaveDiscardCancel: return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    default: return QMessageBox::Ok;
    }
}

int resultFor(QMessageBox::StandardButton button, int flags)
{
    switch (button) {
    case QMessageBox::Ok: return IdOk;
    case QMessageBox::Yes:
    // Save answers IdYes and Discard answers IdNo, so callers of MbSaveDiscardCancel test the same
    // codes as for Yes/No/Cancel.
    case QMessageBox::Save: return IdYes;
    case QMessageBox::Discard: return IdNo;
    case QMessageBox::No: return IdNo;
    case QMessageBox::Cancel: return IdCancel;
    default:
        // Closed without a button (window manager): the box's "no" answer.
        switch (flags & 0x0F) {
        case MbYesNo: return IdNo;
        case MbOk: return IdOk;
        default: return IdCancel;
        }
    }
}

} // namespace

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler)
{
    // The old handler is moved out before the new one is moved in, so the caller gets it back and
    // can reinstall it later.
    MessageBoxHandler previous = std::move(installedHandler());
    installedHandler() = std::move(handler);
    return previous;
}

QString textNamingFile(const QString& text, const QString& path)
{
    return text + QLatin1Char('\n') + shownPath(path);
}

int MessageBox(const QString& text, const QString& caption, int flags)
{
    const QString title = caption.isEmpty() ? QString::fromLatin1(kProgramTitle) : caption;
    // The handler receives the title after the empty-caption substitution, and its return value is
    // passed on unchecked.
    if (const MessageBoxHandler& handler = installedHandler())
        return handler(text, title, flags);

    QMessageBox box(iconFor(flags), title, text, buttonsFor(flags), QApplication::activeWindow());
    switch (flags & 0x0F) {
    case MbYesNo: box.setDefaultButton(QMessageBox::Yes); box.setEscapeButton(QMessageBox::No); break;
    case MbYesNoCancel: box.setDefaultButton(QMessageBox::Yes); box.setEscapeButton(QMessageBox::Cancel); break;
    case MbOkCancel: box.setDefaultButton(QMessageBox::Ok); box.setEscapeButton(QMessageBox::Cancel); break;
    // Losing work, or a save the user did not mean, takes a deliberate choice: Enter cancels.
    case MbSaveDiscardCancel: box.setDefaultButton(QMessageBox::Cancel); box.setEscapeButton(QMessageBox::Cancel); break;
    default: box.setDefaultButton(QMessageBox::Ok); box.setEscapeButton(QMessageBox::Ok); break;
    }
    box.exec();
    // When clickedButton() names no standard button, resultFor falls back to the box's negative
    // answer for its button set.
    return resultFor(box.standardButton(box.clickedButton()), flags);
}

} // namespace velx

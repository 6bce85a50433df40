// The program's message box as the user meets it: icon, buttons, caption and answer code.

#include "gui/shell/gui_test_support.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>
#include <QMessageBox>
#include <QTimer>

using namespace velx;
using namespace velx::testing;

namespace {

// What the box showed, as read by the timer callback just before it clicks a button.
struct Seen {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QString title;
    QString text;
};

// Shows MessageBox for real and presses `press` on it once it is up.
int showAndPress(const QString& text, const QString& caption, int flags, QMessageBox::StandardButton press,
                 Seen* seen)
{
    // A zero-delay single shot fires only once the event loop runs, which here is the modal loop
    // inside MessageBox, so the box is already up. Without it, MessageBox would block and nothing
    // would press a button.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no modal QMessageBox active, nothing is clicked and `seen` keeps its defaults.
        if (!box)
            return;
        seen->icon = box->icon();
        seen->buttons = box->standardButtons();
        seen->title = box->windowTitle();
        seen->text = box->text();
        // Clicking ends the modal loop, so MessageBox returns the answer code tied to `press`.
        box->button(press)->click();
    });
    return MessageBox(text, caption, flags);
}

} // namespace

TEST(MessageBox, FlagsChooseIconAndButtonsAndTheAnswerIsReturned)
{
    application();
    struct Case {
        int flags;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton press;
        int result;
    };
    // Each row pairs flags with the expected icon and buttons; for example, 0 expects no icon and
    // Ok alone. The two rows with 36 check both answers of the same Yes/No box.
    const Case cases[] = {
        {16, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, IdOk},
        {36, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, IdYes},
        {36, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, IdNo},
        {48, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, IdOk},
        {52, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 6},
        {0, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok, IdOk},
    };
    for (const Case& c : cases) {
        // Failures in the loop report which flags row they came from.
        SCOPED_TRACE(c.flags);
        Seen seen;
        EXPECT_EQ(showAndPress(QStringLiteral("Text"), QString(), c.flags, c.press, &seen), c.result);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_EQ(seen.text, QStringLiteral("Text"));
        // An empty caption becomes the program title.
        EXPECT_TRUE(seen.title.startsWith(QStringLiteral("VELX v3.12"))) << seen.title.toStdString();
    }
    Seen seen;
    // A caption that is given replaces the program title at the start of the window title.
    showAndPress(QStringLiteral("Text"), QStringLiteral("Own caption"), 48, QMessageBox::Ok, &seen);
    EXPECT_TRUE(seen.title.startsWith(QStringLiteral("Own caption")));
}

TEST(MessageBox, SaveDiscardCancelHasCancelAsTheDefaultAndEnterCancels)
{
    application();
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Capturing by reference holds because the callback runs inside the MessageBox call below,
    // before these locals go out of scope.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (QPushButton* chosen = box->defaultButton())
            defaultButton = box->standardButton(chosen);
        // Return activates the default button, so the answer also shows which button is the
        // default.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enter);
    });
    EXPECT_EQ(MessageBox(QStringLiteral("Save?"), QString(), MbSaveChanges), IdCancel);
    EXPECT_EQ(defaultButton, QMessageBox::Cancel);
}

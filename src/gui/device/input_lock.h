#pragma once
// While the window is locked for device work, keys, clicks and wheel turns aimed at it are
// dropped, not queued: nothing the user did meanwhile acts seconds later. Message boxes (their
// own windows) and the window's close button keep working.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace velx {

// The window's named controls that a lock disables (grids, groups, the transfer buttons, the
// tool bar), enabled or disabled together.
void enableLockedControls(QWidget& window, bool enabled);

class InputLock : public QObject {
public:
    explicit InputLock(QWidget* window);
    ~InputLock() override;

    static bool isUserInput(int eventType);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
};

} // namespace velx

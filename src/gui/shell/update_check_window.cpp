/*
 * Builds the modal version-check dialog: an outer group box holding a framed UpdateCheckView and a
 * centred OK button, with the program version in the title. Each showing sizes the window to the
 * screen and starts a fresh load for the host and language as they stand at that moment. Every way
 * of closing passes through done(), which stops the view before the dialog ends.
 */
#include "shell/update_check_window.h"

#include "common/update_check.h"
#include "shell/screen_room.h"
#include "shell/update_check_view.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace velx {

UpdateCheckWindow::UpdateCheckWindow(const int& language, QWidget* parent)
    : QDialog(parent), language_(language)
{
    setObjectName(QStringLiteral("Form_Sprawdz_Wersje"));
    setModal(true);
    setWindowTitle(versionCaption());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 8);
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("GroupBox10"));
    auto* boxLayout = new QVBoxLayout(box);
    auto* viewBox = new QGroupBox(box);
    viewBox->setObjectName(QStringLiteral("GroupBox11"));
    auto* viewLayout = new QVBoxLayout(viewBox);
    view_ = new UpdateCheckView(viewBox);
    viewLayout->addWidget(view_);
    boxLayout->addWidget(viewBox, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), box);
    ok->setObjectName(QStringLiteral("Button_sprawdz_wersje"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &UpdateCheckWindow::Button_sprawdz_wersjeClick);
    boxLayout->addWidget(ok, 0, Qt::AlignHCenter);
    layout->addWidget(box);
}

QString UpdateCheckWindow::versionCaption()
{
    return QStringLiteral("VELX v ") + QStringLiteral(VELX_PROGRAM_VERSION);
}

void UpdateCheckWindow::showEvent(QShowEvent* event)
{
    // The size is set before the base class shows the window, so it appears already fitted to the
    // screen.
    fitToScreen(this, sizeHint(), parentWidget());
    QDialog::showEvent(event);
    // language_ is a reference, so this reads the interface language current at this showing, not
    // the one at construction.
    view_->load(updateCheckAddress(host_, language_), language_);
}

void UpdateCheckWindow::done(int result)
{
    // OK, Escape and the title bar's close all end in done(), so the request is stopped in this
    // one place whichever way the window closes.
    view_->stop();
    QDialog::done(result);
}

void UpdateCheckWindow::Button_sprawdz_wersjeClick()
{
    accept(); // done() stops the request and empties the view
}

} // namespace velx

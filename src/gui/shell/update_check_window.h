#pragma once
// The update check (Info, "Check program version"): a modal window captioned "VELX v " and the
// program's version, holding the update-check view (shell/update_check_view.h) and an OK
// button. Showing it loads the update-check page for the host setting and the interface
// language; OK, Escape or closing stop a request under way and close it.

#include <QDialog>

namespace velx {

class UpdateCheckView;

class UpdateCheckWindow : public QDialog {
    Q_OBJECT
public:
    // `language` is read each time the window is shown.
    UpdateCheckWindow(const int& language, QWidget* parent = nullptr);

    // The update host of the program's settings; the page's address is made from it on showing.
    void setHost(const QString& hostSetting) { host_ = hostSetting; }
    UpdateCheckView* view() const { return view_; }

    // "VELX v " and the program's version.
    static QString versionCaption();

    void Button_sprawdz_wersjeClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    const int& language_;
    QString host_;
    UpdateCheckView* view_;
};

} // namespace velx

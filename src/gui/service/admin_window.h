#pragma once
// TForm_Admin: the administrator login. The typed password is checked against the salted
// hashes (the shipped ones, or those of velx.ini); what the check found is handed to the main
// window, which applies it. Deriving the keys takes up to about a second, so it runs on a
// worker thread: the window keeps painting, a busy cursor shows meanwhile, and loginChecked
// finishes the login.

#include "session/admin_login.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QThread;
class QLineEdit;
class QPushButton;

namespace velx {

class TForm_Admin : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 218;
    static constexpr int kHeight = 71;
    static constexpr int kPasswordLength = 12;

    explicit TForm_Admin(QWidget* parent = nullptr);
    ~TForm_Admin() override;

    // Where the hashes come from (read again at every login, so that a changed velx.ini counts)
    // and what is done with the outcome.
    std::function<AdminPasswordHashes()> hashes;
    std::function<void(LoginOutcome)> applyOutcome;

    // Captions in the interface language; called before every showing.
    void showStrings(int language);

    // Starts the check of the typed password; loginChecked follows when it is done.
    void BitBtn_ZalogujClick();
    bool checking() const { return worker_ != nullptr; }

    // Closing or Escape while a check runs waits for it and drops its outcome.
    void reject() override;

signals:
    void loginChecked(velx::LoginOutcome outcome);

private:
    void finishCheck();
    void waitForCheck();
    // Joins the finished (or waited-for) worker and gives back what it found.
    LoginOutcome endWorker();
    void setChecking(bool on);

    QThread* worker_ = nullptr;
    int checkNumber_ = 0;
    std::shared_ptr<LoginOutcome> workerOutcome_;
    QLabel* label_ = nullptr;
    QLineEdit* password_ = nullptr;
    QPushButton* login_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace velx

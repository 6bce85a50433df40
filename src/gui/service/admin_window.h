#pragma once
// TForm_Admin: the administrator login. The typed password is checked against the salted
// hashes (the shipped ones, or those of velx.ini); what the check found is handed to the main
// window, which applies it.

#include "session/admin_login.h"

#include <QDialog>

#include <functional>

class QLabel;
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

    // Where the hashes come from (read again at every login, so that a changed velx.ini counts)
    // and what is done with the outcome.
    std::function<AdminPasswordHashes()> hashes;
    std::function<void(LoginOutcome)> applyOutcome;

    // Captions in the interface language; called before every showing.
    void showStrings(int language);

    void BitBtn_ZalogujClick();

private:
    QLabel* label_ = nullptr;
    QLineEdit* password_ = nullptr;
    QPushButton* login_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace velx

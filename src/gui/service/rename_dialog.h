#pragma once
// TForm_Zmiana_Nazwy_Przycisku: renames one of the USB test console's short-command buttons.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velx {

class TForm_Zmiana_Nazwy_Przycisku : public QDialog {
    Q_OBJECT
public:
    static constexpr int kNameLength = 30;

    explicit TForm_Zmiana_Nazwy_Przycisku(QWidget* parent = nullptr);

    // The row (1..10) whose button was right-clicked, copied in before the pop-up menu opens.
    int buttonTag = 0;

    // Captions in the interface language and the caption to edit; before every showing.
    void prepare(int language, const QString& caption);
    QString editedName() const;

private:
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPushButton* accept_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace velx

#pragma once
// D1_GroupBox_Intro: the six intro lines the panel shows at rest (six characters each, only
// characters the display has; Edit_Napis_Intro1Change filters what is typed).

#include "editor/settings_model.h"

#include <QGroupBox>

class QLineEdit;

namespace velx {

class IntroPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit IntroPanel(SettingsModel& model, QWidget* parent = nullptr);
    void showFrom(const SettingsModel& model, int language);

    // What the user typed into line 1..6 goes through the model's filter and back.
    void Edit_Napis_Intro1Change(int line);

signals:
    void edited(int line); // the user changed line 1..6

private:
    SettingsModel& model_;
    QList<QLineEdit*> edits_;
};

} // namespace velx

#pragma once
// The information windows of the Info menu: cable information (TO_USB), help (TForm_Help) and
// about (TAbout). Each picks its language-specific content when it is shown. Their links open
// in the desktop's default programs (only https pages and mailto addresses); their texts can
// be printed after the print dialog.

#include <QDialog>
#include <QUrl>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace velx {

class SettingsModel;

// Who answers the print dialog (tests put a handler here): true prints to `printer`.
using PrintDialogHandler = std::function<bool(QPrinter& printer, QWidget* parent)>;
PrintDialogHandler setPrintDialogHandler(PrintDialogHandler handler);
// Who opens links (tests record them here); the default is the desktop's default program.
using LinkOpener = std::function<bool(const QUrl& url)>;
LinkOpener setLinkOpener(LinkOpener opener);
// Opens `url` when it is an https page or a mailto address; false otherwise (not reported).
bool openLink(const QUrl& url);
// The print dialog, and when confirmed `text` printed as one document. False when cancelled or
// when printing is not available (told in an error box in the interface language `language`).
bool printPlainText(QWidget* parent, const QString& text, int language);

class TO_USB : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 785;
    static constexpr int kHeight = 450;
    explicit TO_USB(QWidget* parent = nullptr);
    // Chooses the text for the interface language (before every showing).
    void prepare(int language);
    QPlainTextEdit* visibleText() const;
    void Button_drukujClick();

private:
    std::array<QPlainTextEdit*, 3> memos_{}; // Memo1 Polish, Memo2 English, Memo3 German
    int language_ = 0;
};

class TForm_Help : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 796;
    static constexpr int kHeight = 433;
    explicit TForm_Help(QWidget* parent = nullptr);
    // The quick reference for the central unit whose option captions the model carries.
    void prepare(int language, const SettingsModel& model);
    QPlainTextEdit* helpText() const { return memo_; }
    void Button_drukujClick();

private:
    QPlainTextEdit* memo_ = nullptr;
    int language_ = 0;
};

class TAbout : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 658;
    static constexpr int kHeight = 315;
    explicit TAbout(QWidget* parent = nullptr);
    void prepare(int language);
    // The picture that is visible: 1..3, or 0 for none.
    int visiblePicture() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hover(QWidget* widget, bool on);
    std::array<QLabel*, 3> images_{};
    QLabel* home_ = nullptr;    // Label6
    QLabel* support_ = nullptr; // Label_wsparcie
    QLabel* mail_ = nullptr;    // Label3
    QGroupBox* okBox_ = nullptr;
    QLabel* okLabel_ = nullptr;
    int language_ = 0;
};

} // namespace velx

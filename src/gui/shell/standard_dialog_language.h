#pragma once
// Qt's own texts (the buttons of message boxes, the file dialogs) in the interface language,
// from the translations Qt ships (Debian: qt6-translations-l10n). English needs none; a
// language whose translation is not installed stays English.

#include <QObject>

#include <memory>

class QTranslator;

namespace velx {

class StandardDialogLanguage {
public:
    StandardDialogLanguage();
    ~StandardDialogLanguage();

    // Interface language 0..5; returns false when Qt's translation for it was not found.
    bool setLanguage(int language);

private:
    std::unique_ptr<QTranslator> translator_;
};

// The application's names, as the window system sees them. No display name is set: the
// window system would append it to every window title, and the captions are the program's own.
void nameApplication();

} // namespace velx

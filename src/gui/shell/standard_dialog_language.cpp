/*
 * Installs Qt's own base translation for the chosen interface language and removes the previous
 * one, so at most one such translator is installed at a time; separately gives the application its
 * name and version.
 */
#include "shell/standard_dialog_language.h"

#include "common/program_title.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace velx {

namespace {

// Qt's name for each interface language; empty where Qt's own English is right.
const char* qtLocaleName(int language)
{
    switch (language) {
    case 0: return "pl";
    case 2: return "de";
    case 5: return "sk";
    default: return "";
    }
}

} // namespace

StandardDialogLanguage::StandardDialogLanguage() = default;

StandardDialogLanguage::~StandardDialogLanguage()
{
    if (translator_)
        QCoreApplication::removeTranslator(translator_.get());
}

bool StandardDialogLanguage::setLanguage(int language)
{
    // The old translator is removed first, so a language with no entry, or one whose file fails to
    // load, leaves Qt's English in place.
    if (translator_) {
        QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
    }
    const QString locale = QString::fromLatin1(qtLocaleName(language));
    if (locale.isEmpty())
        return true;
    auto translator = std::make_unique<QTranslator>();
    // Looks for qtbase_ plus the locale in Qt's translations directory, e.g. language 2 looks for
    // qtbase_de.
    if (!translator->load(QStringLiteral("qtbase_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
    return true;
}

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("velx"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELX_PROGRAM_VERSION));
}

} // namespace velx

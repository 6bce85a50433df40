#pragma once

#include <QString>
#include <QStringList>

namespace velx {

// What a value of a JSON document (settings or texts) breaks; the words for it are chosen in
// the interface language by jsonImportErrorText (ui_language/result_words.h).
enum class JsonRule {
    WholeNumber,    // a whole number is needed
    Between,        // first..second
    MultipleOf,     // a multiple of first
    TrueOrFalse,
    Digits,         // a text of `first` digits
    ListOf,         // a list of `first` entries
    Object,
    OneOf,          // one of `words`
    Description,    // at most `first` characters of the Central European code page
    IntroLine,      // at most `first` characters the display can show
    Refused,        // the row edit dialog's refusal of interface-string row `first`
    Text,           // a text is needed
    AtMostCharacters, // a text of at most `first` characters
    NoLineBreak,    // a text the unit's display can show on its one line
    CodePage,       // characters the unit's code page (Windows-1250) has
    NotADocument,   // the JSON text is no document: words[0] the parser's reason, `first` where
};

struct JsonImportError {
    QString path; // e.g. "ringing[3].tone"
    JsonRule rule = JsonRule::WholeNumber;
    int first = 0;
    int second = 0;
    QStringList words; // the values allowed, as written in the document
};

} // namespace velx

#include "ui_language/shown_text.h"

#include "ui_language/interface_strings.h"

namespace velx {

// Turns a ShownText into text: a word row through uiText, otherwise its literal.
QString shownText(const ShownText& text, int language)
{
    return text.isWord() ? uiText(language, text.row) : text.literal;
}

} // namespace velx

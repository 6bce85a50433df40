#pragma once
// Text that core code offers for showing without choosing its words: either literal text
// (a number, digits) or an interface string given by its row. The row is data; the view
// looks it up in the language current when it shows it, so a change of language changes
// nothing that is stored.
//
// Usage: `ShownText cell = model.parameterCell(ParameterRow::AdminCode);`
//        `label->setText(shownText(cell, state.language));` // "none", "brak", "keiner"

#include <QString>

namespace velx {

struct ShownText {
    static constexpr int kLiteral = -1;

    int row = kLiteral; // interface-string row, or kLiteral
    QString literal;    // the text itself when row is kLiteral

    static ShownText word(int stringRow) { return {stringRow, {}}; }
    static ShownText text(const QString& value) { return {kLiteral, value}; }
    bool isWord() const { return row != kLiteral; }

    friend bool operator==(const ShownText&, const ShownText&) = default;
};

// The text to show in `language`: the interface string of the row, or the literal.
QString shownText(const ShownText& text, int language);

} // namespace velx

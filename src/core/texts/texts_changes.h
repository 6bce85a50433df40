#pragma once
// What differs between two text tables (the 168 display texts), text by text: which language
// group, which text number, and the text before and after as the texts page shows it.

#include "texts/text_table.h"

#include <QList>
#include <QString>

#include <span>

namespace velx {

struct TextChange {
    int language = 0; // 0 basic, 1 additional
    int number = 0;   // 0..83, as the texts page numbers them
    QString before; // six characters, right-aligned
    QString after;
    friend bool operator==(const TextChange&, const TextChange&) = default;
};

// Texts of `languages` (0, 1 or both) that the unit would show differently: each text is
// compared and shown right-aligned in its six places, as the unit shows it and a read from
// the unit gives it back ("ABC" and "   ABC" are the same text); a slot's bytes after its
// length do not count.
QList<TextChange> textChanges(std::span<const quint8> before, std::span<const quint8> after,
                              const QList<int>& languages = {0, 1});

} // namespace velx

#pragma once
// The display texts as JSON, for scripts and version control:
//
//   {"format": "velx-texts", "format_version": 1, "device": 1, "central_version": 161,
//    "standard": [84 strings], "additional": [84 strings]}
//
// Reading checks everything: a wrong or missing member, a text longer than 6 characters or a
// character without a Windows-1250 code is refused with its path ("standard[5]").

#include "common/json_problem.h"
#include "texts/text_table.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <array>
#include <optional>
#include <span>

namespace velx {

QJsonObject textsToJson(int centralVersion, std::span<const quint8> textArea);

struct TextsFromJson {
    int centralVersion = 0;
    std::array<quint8, kTextAreaBytes> textArea{};
};

// The texts, or nothing with *error ("standard[5]: ...").
std::optional<TextsFromJson> textsFromJson(const QJsonObject& object, JsonImportError* error);
// The same from the bytes of a document.
std::optional<TextsFromJson> textsFromJsonBytes(const QByteArray& bytes, JsonImportError* error);

} // namespace velx

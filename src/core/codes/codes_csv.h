#pragma once
// Apartment codes as a spreadsheet file (CSV), both ways.
//
// Written: one row per apartment the unit supports (its handset address range), the columns
// apartment number and code, a header row in the interface language, UTF-8 with a byte-order
// mark, ";" between fields, CR LF after every row: what spreadsheets in Poland, Germany and
// most of Europe write and open with a double click.
//
// Read: what spreadsheets actually write. ";", "," or a tab between fields (the one the
// first row uses); with or without a byte-order mark; UTF-8 or Windows-1250; quoted fields
// ("" inside quotes is one quote); a header row or none; codes that lost their leading zeros
// ("7" is "0007"); blank rows; apartments in any order; further columns after the code are
// left alone. A row that cannot be taken is named by its line and nothing is taken at all.
//
// Usage:
//   const QByteArray file = codesCsv(model, language);
//   const CodesCsvRead read = readCodesCsv(bytes, {model.firstSupported(), ...}, 1, 255);
//   if (read.refusal.kind == CodesCsvRefusal::Kind::None) applyCodes(read.codes, model);
//   else show(codesCsvRefusalText(read.refusal, language));

#include "common/failure.h"

#include <QByteArray>
#include <QString>

#include <map>

namespace velx {

class SettingsModel;

// The largest CSV file taken: 255 rows of a few columns leave plenty of room.
inline constexpr qint64 kCodesCsvReadLimit = 1024 * 1024;

// The apartments the unit supports: the handset address range of the parameters grid
// (rows 1 and 2), within 1..255.
struct ApartmentRange {
    int first = 1;
    int last = 255;
    bool contains(int apartment) const { return apartment >= first && apartment <= last; }
};
ApartmentRange supportedApartments(const SettingsModel& model);

// The file as written: header, then apartment;code for each supported apartment.
QByteArray codesCsv(const SettingsModel& model, int language);
// Writes it whole or not at all (an existing file stays as it was when the write fails; a
// device, pipe or folder of that name is refused). The failure, naming the file.
Failure writeCodesCsv(const QString& path, const SettingsModel& model, int language);

struct CodesCsvRefusal {
    enum class Kind {
        None,
        UnclosedQuote,     // a quoted field runs to the end of the file
        NotTwoColumns,     // a row without an apartment and a code
        BadApartment,      // the apartment is not a number 1..255
        OutsideUnitRange,  // the apartment lies outside the unit's supported apartments
        BadCode,           // the code is not 1..4 digits
        SameApartmentTwice,
        NoCodes,           // nothing but a header and blank rows
    };
    Kind kind = Kind::None;
    int line = 0;          // 1-based line of the file where the row starts
    QString value;         // the field as the file holds it (apartment or code)
    int firstLine = 0;     // SameApartmentTwice: the line the apartment was given first
    ApartmentRange range;  // OutsideUnitRange: the unit's apartments
};

struct CodesCsvRead {
    std::map<int, QString> codes; // apartment -> "dddd", only those in the chosen range
    CodesCsvRefusal refusal;
    bool ok() const { return refusal.kind == CodesCsvRefusal::Kind::None; }
};

// Reads a CSV file's bytes. Every row is checked; only apartments first..last are taken,
// and those must lie in the unit's range.
CodesCsvRead readCodesCsv(const QByteArray& data, ApartmentRange unit, int first, int last);

// The message for a refusal, in the interface language.
QString codesCsvRefusalText(const CodesCsvRefusal& refusal, int language);

// The codes into the model (the window's code import and velx-cli share it); how many.
int applyCodes(const std::map<int, QString>& codes, SettingsModel& model);

} // namespace velx

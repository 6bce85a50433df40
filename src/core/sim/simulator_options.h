#pragma once
// The simulated unit's options ("--simulator=key=value,key=value"): one table that gives
// each option's name, kind, range and help text, read both by the parser and by the usage
// text of velx and velx-cli.

#include "common/central_versions.h"
#include "common/failure.h"

#include <QList>
#include <QString>

#include <optional>
#include <span>

namespace velx::device {

struct SimulatorOptions {
    enum class Rts { Any, High, Low };

    QString statePath;      // state=PATH
    int version = kDefaultCentralVersionCode; // version=N
    int build = 1;          // build=N
    Rts rts = Rts::Any;     // rts=any|high|low: the RTS level at which the unit answers
    bool wireTiming = false; // timing=instant|wire
    int drop = 0;           // drop=N: ignore the first N frames
    int silentAfter = -1;   // silent-after=N: stop answering after N frames (-1: never)
    bool absent = false;    // absent: no cable plugged in, every open fails
    QString logPath;        // log=PATH: every frame received, one line of hex bytes
    QList<int> ignoredWrites; // ignore-writes=B1+B2+...: blocks whose writes are acknowledged, not kept
    int garbagePercent = 0; // garbage=PERCENT: that share of replies carries a wrong byte
    int truncateEvery = 0;  // truncate=N: every Nth reply is cut short (0: never)
    unsigned seed = 1;      // seed=N: the faults above repeat for the same seed

    // Parses "key=value,key=value,...". Returns nothing and sets `failure` (UnknownOption,
    // OptionWithoutValue or OptionBadValue) on a bad option.
    static std::optional<SimulatorOptions> parse(const QString& text, Failure& failure);
    // The same where only whether the options are good matters.
    static std::optional<SimulatorOptions> parse(const QString& text);
};

struct SimulatorOptionInfo {
    enum class Kind {
        Text,   // any non-empty text (a path)
        Number, // an integer from minimum to maximum
        Choice, // one of the words in `value`, separated by '|'
        Flag,   // the bare key, or key=1|true|yes|0|false|no
        NumberList, // integers from minimum to maximum joined by '+'
    };
    const char* key;
    Kind kind;
    const char* value; // how the value is written in the help: "PATH", "N", "any|high|low"
    int minimum;
    int maximum;
    int helpRow; // the interface string that says what the option does
    // Stores a value that passed the kind's check: the text, and for numbers, choices (the
    // word's position) and flags (0 or 1) the number (lists are taken from the text).
    void (*store)(SimulatorOptions& options, const QString& text, int number);
};

std::span<const SimulatorOptionInfo> simulatorOptionTable();

// The usage text's section on the simulator's options, one line per option, in interface
// `language`.
QString simulatorOptionsHelp(int language);

} // namespace velx::device

#pragma once
// velx-cli's commands as its usage shows them: one line per command, its synopsis (the
// command's syntax: option names and placeholders, the same in every language) and the
// interface string that says what it does. The list under "Commands:" and each command's own
// usage line are read from it, so that the two cannot drift apart.

#include <QString>

#include <span>

namespace velx::cli {

// "Usage: velx-cli ", which each usage line begins with.
inline constexpr int kUsageRow = 1446;
// "Commands:", above the list.
inline constexpr int kCommandsHeadingRow = 1364;

struct CommandUsage {
    const char* name;     // "export-texts"
    const char* synopsis; // "export-texts IN.vej [OUT.txt] [--language N]"
    int descriptionRow;   // "texts file as a .txt listing"
};

std::span<const CommandUsage> commandUsages();

// The synopsis of command `name`; empty for a name that is no command.
QString commandSynopsis(const char* name);
// What command `name` does, in interface `language`.
QString commandDescription(const char* name, int language);
// The list of commands in `language`: "  SYNOPSIS  description" lines, the descriptions in a
// column of their own (on the next line when the synopsis is long).
QString commandListText(int language);

} // namespace velx::cli

#pragma once
// Whether a standard stream is a terminal, that is whether a person can see a progress line
// or answer a question on it.

#include <cstdio>
#include <string>

namespace velx::cli {

bool isTerminal(std::FILE* stream);

// Reads one line from standard input without its line break. On a terminal the typed
// characters are not echoed (a password); from a pipe the line is read as it comes.
// False at the end of input before any line.
bool readSecretLine(std::string* line);

} // namespace velx::cli

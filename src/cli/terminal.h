#pragma once
// Whether a standard stream is a terminal, that is whether a person can see a progress line
// or answer a question on it.

#include <cstdio>

namespace velx::cli {

bool isTerminal(std::FILE* stream);

} // namespace velx::cli

#pragma once

namespace velx {

// The program title: main window caption and the caption of every message box that has none.
inline constexpr char kProgramTitle[] = "VELX v3.12";

} // namespace velx

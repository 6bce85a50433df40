#pragma once
// The File menu's comparison commands, after "Print configuration...":
//   - "Compare..." (Action_Plik_Porownaj): the compare window, made at its first opening and
//     kept; it compares the editor with the unit (read without touching the editor), a
//     settings file or a backup.

namespace velx {

class TForm_Main;
class CompareWindow;

void connectCompareCommands(TForm_Main& window);

// The compare window once it has been opened (tests), else nullptr.
CompareWindow* compareWindow(const TForm_Main& window);

} // namespace velx

#pragma once
// The File menu's comparison commands, after "Print configuration...":
//   - "Compare..." (Action_Plik_Porownaj): the compare window, made at its first opening and
//     kept; it compares the editor with the unit (read without touching the editor), a
//     settings file or a backup;
//   - "Backups..." (Action_Plik_Kopie_zapasowe): the Backups window.

#include <QString>

namespace velx {

class TForm_Main;
class CompareWindow;
class BackupsWindow;

void connectCompareCommands(TForm_Main& window);

// Opens the compare window on the editor against the settings file at `path`.
void compareEditorWithFile(TForm_Main& window, const QString& path);

// The compare window and the Backups window once opened (tests), else nullptr.
CompareWindow* compareWindow(const TForm_Main& window);
BackupsWindow* backupsWindow(const TForm_Main& window);

} // namespace velx

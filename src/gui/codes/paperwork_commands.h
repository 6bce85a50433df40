#pragma once
// The File menu's paperwork commands, after "Import codes":
//   - "Import codes from CSV..." (Action_Plik_Import_kodow_CSV): a spreadsheet file, then
//     the range page of the row edit dialog as for Import codes; a file that cannot be taken
//     is named with its line and changes nothing;
//   - "Export codes to CSV..." (Action_Plik_Eksport_kodow_CSV);
//   - "Print configuration..." (Action_Plik_Drukuj_konfiguracje): the configuration report
//     window, made at its first opening and kept.

namespace velx {

class TForm_Main;
class ConfigurationReportWindow;

void connectPaperworkCommands(TForm_Main& window);

// The report window once it has been opened (tests), else nullptr.
ConfigurationReportWindow* configurationReportWindow(const TForm_Main& window);

} // namespace velx

#pragma once
// The window's commands of the display texts tab: the text transfer with the unit, the texts
// files and the .txt export, and the question about unsaved texts. The tab is a view over the
// text table (texts_tab.h); the transfers and the files are the core's.

#include <QString>

namespace velx {

class TForm_Main;
class TextsTab;
struct TextTransferWork;

class TextsCommands {
public:
    explicit TextsCommands(TForm_Main& window) : window_(window) {}

    // The tab, made the first time service mode shows it (most runs never need it).
    TextsTab* tab() const { return tab_; }
    TextsTab* ensureTab();

    void Action_VELX_odczytaj_teksty();
    void Action_VELX_zapisz_teksty();
    void D1_VELX_Odczytaj_teksty() { runTransfer(false); }
    void D1_VELX_Zapisz_teksty() { runTransfer(true); }
    void Action_Plik_Zapisz_jako_teksty();
    void Action_Plik_Otworz_teksty();
    void Action_Plik_Eksport_teksty();
    void Zapis_jezykow_do_pliku(const QString& path);
    void Odczyt_jezykow_z_pliku(const QString& path);
    void Eksport_jezykow_do_pliku(const QString& path);

    // The display texts differ from what was last read, written, opened or saved.
    bool unsaved() const;
    // Save / Discard / Cancel for unsaved texts; true: go on.
    bool askToKeep();

private:
    // The transfer runs on the device thread with the window locked; the progress bar moves
    // and the window paints meanwhile. The table is changed only by a read that went through.
    void runTransfer(bool writing);
    void showOutcome(const TextTransferWork& work, bool writing, int count);
    QString text(int row) const;
    int language() const;

    TForm_Main& window_;
    TextsTab* tab_ = nullptr;
};

} // namespace velx

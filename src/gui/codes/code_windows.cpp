/*
 * Wires the main window's two code buttons to their dialogs. On the first click, each button
 * creates its dialog as a child of the main window and keeps it in a QPointer captured by the
 * mutable lambda, so later clicks reuse the same dialog. Every click then sizes the dialog and
 * runs it modally. Before each opening, the code table dialog is refilled from the main grid, and
 * its codesAccepted signal is forwarded to settingsModelChanged. The name cards window gets the
 * main window's file picker and status note, and device polling is paused before it opens.
 */
#include "codes/code_windows.h"

#include "codes/code_table_dialog.h"
#include "codes/name_cards_window.h"
#include "device/device_session.h"
#include "shell/main_window.h"
#include "shell/screen_room.h"

#include <QAbstractButton>
#include <QDir>
#include <QPointer>
#include <QTimer>

namespace velx {

void connectCodeWindows(TForm_Main& window)
{
    // Each window is made when its button is first clicked (most runs never open them) and
    // kept from then on, with what was entered in it.
    DeviceSession* poll = &window.deviceSession();
    if (auto* button = window.findChild<QAbstractButton*>(QStringLiteral("D1_BitBtn_Generuj_tabele_kodow")))
        QObject::connect(button, &QAbstractButton::clicked, &window,
                         [&window, codeTable = QPointer<TForm_Tabela_Kodow>()]() mutable {
            // The QPointer becomes null if the dialog is destroyed, and a new one is made then.
            if (!codeTable) {
                codeTable = new TForm_Tabela_Kodow(window.settingsSession(), window.state(), &window);
                QObject::connect(codeTable, &TForm_Tabela_Kodow::codesAccepted, &window,
                                 &TForm_Main::settingsModelChanged);
            }
            codeTable->takeMainGrid();
            fitScrollingDialog(codeTable, QSize(619, 528), &window);
            codeTable->exec();
        });
    if (auto* button = window.findChild<QAbstractButton*>(QStringLiteral("D1_BitBtn_Przygotuj_wizytowki")))
        QObject::connect(button, &QAbstractButton::clicked, &window,
                         [&window, poll, cards = QPointer<TForm_Wizytowki>()]() mutable {
            if (!cards) {
                cards = new TForm_Wizytowki(window.settingsModel(), window.state(), poll, &window);
                cards->setFilePicker([&window](const QString& title, const QString& filterPairs) {
                    return window.pickFile(true, title, filterPairs, QStringLiteral("pdf"));
                });
                QObject::connect(cards, &TForm_Wizytowki::pdfWritten, &window, [&window](const QString& path) {
                    window.showStatusNote(window.text(925).arg(QDir::toNativeSeparators(path)));
                });
            }
            // Polling is paused before the modal run, and the cards window's hideEvent resumes it.
            if (poll)
                poll->pausePolling();
            fitScrollingDialog(cards, QSize(760, 580), &window);
            cards->exec();
        });
}

} // namespace velx

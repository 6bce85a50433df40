#include "codes/code_windows.h"

#include "codes/code_table_dialog.h"
#include "codes/name_cards_window.h"
#include "shell/main_window.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTimer>

namespace velx {

namespace {

void centreOver(QWidget& dialog, const QWidget& window)
{
    dialog.adjustSize();
    const QRect frame = window.frameGeometry();
    dialog.move(frame.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
}

} // namespace

void connectCodeWindows(TForm_Main& window)
{
    // Each window is made when its button is first clicked (most runs never open them) and
    // kept from then on, with what was entered in it.
    auto* poll = window.findChild<QTimer*>(QStringLiteral("Timer_USB"));
    if (auto* button = window.findChild<QAbstractButton*>(QStringLiteral("D1_BitBtn_Generuj_tabele_kodow")))
        QObject::connect(button, &QAbstractButton::clicked, &window,
                         [&window, codeTable = QPointer<TForm_Tabela_Kodow>()]() mutable {
            if (!codeTable) {
                codeTable = new TForm_Tabela_Kodow(window.settingsModel(), window.state(), &window);
                QObject::connect(codeTable, &TForm_Tabela_Kodow::codesAccepted, &window,
                                 &TForm_Main::settingsModelChanged);
            }
            codeTable->takeMainGrid();
            centreOver(*codeTable, window);
            codeTable->exec();
        });
    if (auto* button = window.findChild<QAbstractButton*>(QStringLiteral("D1_BitBtn_Przygotuj_wizytowki")))
        QObject::connect(button, &QAbstractButton::clicked, &window,
                         [&window, poll, cards = QPointer<TForm_Wizytowki>()]() mutable {
            if (!cards)
                cards = new TForm_Wizytowki(window.settingsModel(), window.state(), poll, &window);
            if (poll)
                poll->stop();
            centreOver(*cards, window);
            cards->exec();
        });
}

} // namespace velx

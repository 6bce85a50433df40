// The yardstick of bench_startup: the least a Qt Widgets program does to show a window like
// velx's (a menu bar and a table), shown, painted once and closed.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTableWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Open"));
    window.setCentralWidget(new QTableWidget(27, 11));
    window.resize(1009, 679);
    window.show();
    QApplication::processEvents();
    window.grab(); // painted once, as velx's screenshot is
    window.close();
    return 0;
}

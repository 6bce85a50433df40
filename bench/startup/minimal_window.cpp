// The yardstick of bench_startup: the least a Qt Widgets program does to show a window like
// velx's (a menu bar and a table).
//
//   bench_minimal_window                     shows the window and runs until it is ended
//   bench_minimal_window --screenshot FILE   shows it, takes its picture, packs it as velx
//                                            --screenshot does (same PNG writer, packed while
//                                            the window is taken down), and ends

#include "common/png_writer.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QSaveFile>
#include <QTableWidget>

#include <cstring>
#include <memory>
#include <thread>

namespace {

// The same packing and writing as velx's screenshot run.
bool savePicture(const QImage& picture, const QString& path)
{
    const QImage words = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                             ? picture
                             : picture.convertToFormat(QImage::Format_RGB32);
    const QByteArray png = velx::encodePng(words.width(), words.height(), words.constBits(), words.bytesPerLine(),
                                           velx::PngPixels::Xrgb32);
    QSaveFile file(path);
    return !png.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(png) == png.size() && file.commit();
}

} // namespace

int main(int argc, char** argv)
{
    const char* screenshot = argc > 2 && std::strcmp(argv[1], "--screenshot") == 0 ? argv[2] : nullptr;
    QApplication app(argc, argv);
    auto window = std::make_unique<QMainWindow>();
    window->menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Open"));
    window->setCentralWidget(new QTableWidget(27, 11));
    window->resize(1009, 679);
    window->show();
    if (!screenshot)
        return app.exec();
    QApplication::processEvents();
    const QImage picture = window->grab().toImage();
    bool saved = false;
    std::thread packing([&] { saved = savePicture(picture, QString::fromLocal8Bit(screenshot)); });
    window.reset();
    packing.join();
    return saved ? 0 : 3;
}

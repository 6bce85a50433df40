#pragma once
// The application object of a command-line program that may draw pages: the commands that
// render need a GUI application (fonts, painter), which runs on the offscreen platform unless
// a platform is chosen, so that no display is needed. Every other command gets a plain core
// application.

#include <QCoreApplication>

#include <memory>

namespace velx {

std::unique_ptr<QCoreApplication> createApplication(int& argc, char** argv, bool rendering);

} // namespace velx

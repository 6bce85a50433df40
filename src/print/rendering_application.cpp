/*
 * Makes a plain core application, or for rendering a GUI application on the offscreen platform
 * when QT_QPA_PLATFORM is unset or empty.
 */
#include "print/rendering_application.h"

#include <QGuiApplication>

namespace velx {

std::unique_ptr<QCoreApplication> createApplication(int& argc, char** argv, bool rendering)
{
    if (!rendering)
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace velx

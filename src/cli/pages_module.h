#pragma once
// The module of velx-cli's page-rendering commands (cards, code-sheet, report): the only part
// of velx-cli that needs Qt Gui. velx-cli loads it when one of these commands runs, so that
// every other command starts with Qt Core alone.
//
// The module has its own copy of the core; what it gets from the program is the command's
// context and the velx.ini path given on the command line.

#include "cli/cli_context.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QString>

#include <memory>
#include <optional>

namespace velx::cli {

// Entry points of the module, looked up by these names.
inline constexpr char kPagesApplicationEntry[] = "velxPagesCreateApplication";
inline constexpr char kPagesCommandEntry[] = "velxPagesRunCommand";

// The GUI application the rendering commands need (offscreen unless a platform is chosen).
using PagesApplicationFunction = QCoreApplication* (*)(int* argc, char** argv);
// Runs the rendering command `name`; -1 when the module has no such command.
using PagesCommandFunction = int (*)(const char* name, CliContext* context, const QString* iniPathOverride);

// Where the program looks for the module, in this order: next to velx-cli, then in the
// folder it is installed to. `programFolder`: the folder of the running program.
QStringList pagesModuleCandidates(const QString& programFolder);

// The module, loaded once; its entry points, or (`error` set) why it could not be loaded.
struct PagesModule {
    PagesApplicationFunction createApplication = nullptr;
    PagesCommandFunction runCommand = nullptr;
    // Stays loaded for the rest of the run (the application it makes lives until the end).
    std::shared_ptr<QLibrary> library;
};
std::optional<PagesModule> loadPagesModule(const QString& programFolder, QString* error);

} // namespace velx::cli

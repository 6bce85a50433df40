#pragma once
// The program's modules: small shared libraries, installed next to the program or in
// ../lib/velx from its folder, that hold what only one feature needs (network requests,
// printing, rendering pages) and are loaded when that feature is first used.

#include <QFunctionPointer>
#include <QString>
#include <QStringList>

namespace velx {

// Where the module `fileName` is looked for from the program's folder, in this order: next to
// the program, then in `fromProgram` (a folder relative to the program's, e.g. "../lib/velx").
QStringList programModuleCandidates(const QString& programFolder, const QString& fileName,
                                    const QString& fromProgram);

// The entry point `entry` of the first of `candidates` that exists (the last one when none
// does, so that a failure names where it was looked for last). The module is loaded at the first
// call and stays loaded for the rest of the run. Null, with `error` set to the module's path
// and the loader's reason, when it cannot be loaded or has no such entry point; a module that
// failed is tried again at the next call.
QFunctionPointer keptModuleEntry(const QStringList& candidates, const char* entry, QString* error);

} // namespace velx

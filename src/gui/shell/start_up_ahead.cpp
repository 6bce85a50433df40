#include "shell/start_up_ahead.h"

#include "ui_language/interface_strings.h"

#include <dlfcn.h>

namespace velx {

namespace {

// fontconfig's FcInit(): loads the configuration and the font list once per process; a second
// call (Qt's own, when the first text is measured) finds it loaded. Taken from the library Qt
// Gui already brought into the process, so nothing more is linked or loaded for it.
using FcInitFunction = int (*)();

FcInitFunction fcInit()
{
    return reinterpret_cast<FcInitFunction>(dlsym(RTLD_DEFAULT, "FcInit"));
}

} // namespace

StartUpAhead::StartUpAhead()
    : thread_([init = fcInit()] {
          if (init)
              init();
          // Anyone asking for a text meanwhile waits for this first read of the table.
          readInterfaceStringTable();
      })
{
}

StartUpAhead::~StartUpAhead() { wait(); }

void StartUpAhead::wait()
{
    if (thread_.joinable())
        thread_.join();
}

} // namespace velx

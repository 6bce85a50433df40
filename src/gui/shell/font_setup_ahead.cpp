#include "shell/font_setup_ahead.h"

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

FontSetupAhead::FontSetupAhead()
{
    if (const FcInitFunction init = fcInit()) {
        thread_ = std::thread([init] { init(); });
        started_ = true;
    }
}

FontSetupAhead::~FontSetupAhead() { wait(); }

void FontSetupAhead::wait()
{
    if (thread_.joinable())
        thread_.join();
}

} // namespace velx

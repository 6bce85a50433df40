#include "cli/terminal.h"

// The one call for this differs by platform and has no Qt counterpart.
#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace velx::cli {

bool isTerminal(std::FILE* stream)
{
#if defined(_WIN32)
    return _isatty(_fileno(stream)) != 0;
#else
    return isatty(fileno(stream)) != 0;
#endif
}

} // namespace velx::cli

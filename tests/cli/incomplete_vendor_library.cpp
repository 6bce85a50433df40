// A library under the vendor library's name that lacks most of its entry points. Put first on
// the library path, it hides any vendor library installed on the machine, so that the
// program's "no usable driver" path is taken whatever the system holds.

#include <cstdint>

extern "C" __attribute__((visibility("default"))) std::uint32_t FT_OpenEx(void*, std::uint32_t, void**)
{
    return 2; // device not found
}

// A code source table of any bytes: parsed or refused with a message, and a parsed one
// gives four-digit codes.

#include "codes/code_table.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velx;
    Failure failure;
    const auto table = parseCodeSourceTable(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), QStringLiteral("fuzz"), failure);
    if (!table) {
        if (!failure)
            std::abort();
        return 0;
    }
    for (const QString& code : SetCodeTable(static_cast<int>(size % 10000), *table))
        if (code.size() != 4)
            std::abort();
    return 0;
}

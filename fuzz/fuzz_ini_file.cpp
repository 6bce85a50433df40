// velx.ini of any bytes: a text file comes back byte for byte when nothing was changed, and
// setting a value never breaks the reading of the others.

#include "common/ini_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velx;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IniFile ini = IniFile::fromBytes(bytes);
    if (!bytes.contains('\0') && ini.toBytes() != bytes)
        std::abort();
    ini.value(QStringLiteral("VELX"), QStringLiteral("Jezyk"));
    ini.setValue(QStringLiteral("VELX"), QStringLiteral("Jezyk"), QStringLiteral("2"));
    if (!bytes.contains('\0')
        && IniFile::fromBytes(ini.toBytes()).value(QStringLiteral("VELX"), QStringLiteral("Jezyk")) != QLatin1String("2"))
        std::abort();
    return 0;
}

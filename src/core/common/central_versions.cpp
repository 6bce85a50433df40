#include "common/central_versions.h"

#include <QStringList>

namespace velx {

static_assert(findCentralVersion(157)->code == 155 && findCentralVersion(167)->code == 161);
static_assert(tableVersionOf(155) == kTableVersion53 && tableVersionOf(161) == kTableVersion60);
static_assert(tableVersionOf(kOldLayoutFileVersion) == kTableVersion52);
static_assert(isCentralVersionCode(kDefaultCentralVersionCode) && isCentralVersionCode(kOldLayoutSavedAs));
static_assert(centralVersionOfRadioItem(kVersionRadioItemCount - 1).code == 161);

QString centralVersionCodesText(const QString& separator, const QString& lastSeparator)
{
    QStringList codes;
    for (const auto& version : kCentralVersions)
        if (version.reply == version.code)
            codes << QString::number(version.code);
    const QString last = codes.takeLast();
    return codes.isEmpty() ? last : codes.join(separator) + lastSeparator + last;
}

} // namespace velx

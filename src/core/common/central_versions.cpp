/*
 * Holds the table of supported central units, which a build can extend by including an extra file
 * of lines, and answers lookups over it by reply byte, by code and by radio item. Lines whose
 * reply equals their code are code lines. The others (157, 167) are further replies that fold into
 * an existing code and share its radio item. Every lookup scans the table in order, so the first
 * matching line wins.
 */
#include "common/central_versions.h"

#include <QStringList>

#include <algorithm>

namespace velx {

namespace {

// A build made to try a generation the program does not know yet adds its lines from the
// file VELX_EXTRA_CENTRAL_VERSIONS names (initialisers, each ending in a comma).
constexpr CentralVersion kCentralVersions[] = {
    //  reply code  table            text      item caption      roles  serial marker delay  strike multi  hotel3 module2
    {53,   53,  kTableVersion53, " 53, ",  0, " 53/55",    false, false, false, false, false, false, false, false},
    {60,   60,  kTableVersion60, " 60, ",  1, " 60/61",    false, false, false, true,  true,  false, false, false},
    {155,  155, kTableVersion53, " 550, ", 2, " 550/557",  true,  false, false, false, false, true,  false, false},
    {157,  155, kTableVersion53, " 557, ", 2, " 550/557",  true,  false, true,  false, false, true,  false, false},
    {161,  161, kTableVersion60, " 610, ", 3, " 610/617",  true,  true,  false, true,  true,  true,  true,  true},
    {167,  161, kTableVersion60, " 617, ", 3, " 610/617",  true,  true,  true,  true,  true,  true,  true,  true},
#ifdef VELX_EXTRA_CENTRAL_VERSIONS
#include VELX_EXTRA_CENTRAL_VERSIONS
#endif
};

constexpr bool isCodeLine(const CentralVersion& version) { return version.reply == version.code; }

} // namespace

std::span<const CentralVersion> centralVersions() { return kCentralVersions; }

// The count is the highest radio item plus one, so the items are expected to run from 0 without
// gaps. The items 0..3 here give 4.
int versionRadioItemCount()
{
    int count = 0;
    for (const auto& version : kCentralVersions)
        count = std::max(count, version.radioItem + 1);
    return count;
}

const CentralVersion* findCentralVersion(int reply)
{
    for (const auto& version : kCentralVersions)
        if (version.reply == reply)
            return &version;
    return nullptr;
}

bool isCentralVersionCode(int code)
{
    const CentralVersion* version = findCentralVersion(code);
    // 157 has a line but is not a code line, so it is refused. 52 has no line and is refused too.
    return version && isCodeLine(*version);
}

int tableVersionOf(int code)
{
    const CentralVersion* version = findCentralVersion(code);
    // A number without a line comes back unchanged, so 52 stays 52.
    return version ? version->tableVersion : code;
}

// Dereferences the lookup directly; kDefaultCentralVersionCode (161) has a code line in the table.
const CentralVersion& defaultCentralVersion() { return *findCentralVersion(kDefaultCentralVersionCode); }

const CentralVersion& centralVersionOfRadioItem(int item)
{
    for (const auto& version : kCentralVersions)
        if (version.radioItem == item && isCodeLine(version))
            return version;
    // Only code lines are taken, so an item shared by 155 and 157 selects 155.
    return defaultCentralVersion();
}

QString centralVersionCodesText(const QString& separator, const QString& lastSeparator)
{
    QStringList codes;
    for (const auto& version : kCentralVersions)
        if (isCodeLine(version))
            codes << QString::number(version.code);
    const QString last = codes.takeLast();
    // With the codes 53, 60, 155 and 161 and the separators (", ", " or "), the first three are
    // joined with commas and " or 161" is appended. A single code comes back alone.
    return codes.isEmpty() ? last : codes.join(separator) + lastSeparator + last;
}

} // namespace velx

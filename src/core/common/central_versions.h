#pragma once
// The central units the program supports: one line per answer of the version query, with
// everything the program derives from it. Protocol, image, settings files, the settings
// model, JSON, velx-cli and the window's version radio group all read this table; nobody
// else lists version codes by hand.
//
//   reply    the byte the unit answers to the version query (frame 1F 01 21)
//   code     the central version code the program works with (157 and 167 fold to 155, 161)
//   table    the layout selector of the image passes (53 or 60)
//   text     what the status line shows for the unit (" 557, ")
//   item     the item of RadioGroup_jaka_centrala (0..3) and its caption
//   roles    the build code's role and K-number mean something (155 and 161 generations)
//   serial   the unit's serial number is read from its memory for the status line (161)
//   marker   the master/slave marker is taken from the build's role (557 and 617)
//
// Usage: `if (const CentralVersion* v = findCentralVersion(reply)) code = v->code;`,
//        `tableVersionOf(161) == 60`, `isCentralVersionCode(155)`.
// Plain constants: any layer of the core may include this header.

#include <QString>

namespace velx {

// Layout selectors of the two conversion passes between image and editor.
inline constexpr int kTableVersion52 = 52; // old settings files, read only
inline constexpr int kTableVersion53 = 53;
inline constexpr int kTableVersion60 = 60;

struct CentralVersion {
    int reply;
    int code;
    int tableVersion;
    const char* text;
    int radioItem;
    const char* radioCaption;
    bool hasRoles;
    bool readsSerialNumber;
    bool setsMasterSlaveMarker;
};

inline constexpr CentralVersion kCentralVersions[] = {
    //  reply code  table            text      item caption      roles  serial marker
    {53,   53,  kTableVersion53, " 53, ",  0, " 53/55",    false, false, false},
    {60,   60,  kTableVersion60, " 60, ",  1, " 60/61",    false, false, false},
    {155,  155, kTableVersion53, " 550, ", 2, " 550/557",  true,  false, false},
    {157,  155, kTableVersion53, " 557, ", 2, " 550/557",  true,  false, true},
    {161,  161, kTableVersion60, " 610, ", 3, " 610/617",  true,  true,  false},
    {167,  161, kTableVersion60, " 617, ", 3, " 610/617",  true,  true,  true},
};
inline constexpr int kVersionRadioItemCount = 4;

// The version a new set of settings (start-up, New) is made for.
inline constexpr int kDefaultCentralVersionCode = 161;

// Settings files of v5.2 carry 52: read with layout 52 and saved again as v5.3 (string 775).
inline constexpr int kOldLayoutFileVersion = 52;
inline constexpr int kOldLayoutSavedAs = 53;

// The line for a version reply (53, 60, 155, 157, 161, 167), or nullptr for any other byte.
// Codes are replies too, so this also finds the line of a central version code.
constexpr const CentralVersion* findCentralVersion(int reply)
{
    for (const auto& version : kCentralVersions)
        if (version.reply == reply)
            return &version;
    return nullptr;
}

// A code the program works with: 53, 60, 155 or 161 (not the replies 157 and 167).
// (The lookups below walk the table themselves rather than test findCentralVersion's pointer:
// GCC's UndefinedBehaviorSanitizer makes that test no constant expression.)
constexpr bool isCentralVersionCode(int code)
{
    for (const auto& version : kCentralVersions)
        if (version.reply == code)
            return version.code == code;
    return false;
}

// The layout selector for a central version code or reply (155 and 157 -> 53, 161 and
// 167 -> 60); any other number (52, a table version itself) stands for itself.
constexpr int tableVersionOf(int code)
{
    for (const auto& version : kCentralVersions)
        if (version.reply == code)
            return version.tableVersion;
    return code;
}

// The line of the central version code that radio item `item` (0..3) selects.
constexpr const CentralVersion& centralVersionOfRadioItem(int item)
{
    for (const auto& version : kCentralVersions)
        if (version.radioItem == item && version.reply == version.code)
            return version;
    return kCentralVersions[0];
}

// The central version codes joined for messages and usage lines: "53, 60, 155 or 161" with
// (", ", " or "), "53|60|155|161" with ("|", "|").
QString centralVersionCodesText(const QString& separator, const QString& lastSeparator);

} // namespace velx

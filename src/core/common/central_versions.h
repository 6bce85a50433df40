#pragma once
// The central units the program supports: one line per answer of the version query, with
// everything the program derives from it. Protocol, image, settings files, the settings
// model, JSON, velx-cli and the window's version radio group all read this table; nobody
// else lists version codes or tests a version number. A new generation of units is one
// more line here (and its captions, if it brings new ones, in the model's option rows).
//
//   reply    the byte the unit answers to the version query (frame 1F 01 21)
//   code     the central version code the program works with (157 and 167 fold to 155, 161)
//   table    the layout selector of the image passes (53 or 60)
//   text     what the status line shows for the unit (" 557, ")
//   item     the item of RadioGroup_jaka_centrala and its caption
//   roles    the build code's role and K-number mean something (155 and 161 generations)
//   serial   the unit's serial number is read from its memory for the status line (161)
//   marker   the master/slave marker is taken from the build's role (557 and 617)
//   delay    option 2 delays the opening of INPUT (else: primary central)
//   strike   option 15 reverses the door strike (else: option 15 is unused)
//   multi    option 16 is multimaster (else: option 16 is unused)
//   hotel3   option 3 is the three-digit hotel mode (else: work with a module, set)
//   module2  the second I/O module and output P2 exist (else both stay at 0)
//
// Usage: `if (const CentralVersion* v = findCentralVersion(reply)) code = v->code;`,
//        `tableVersionOf(161) == 60`, `isCentralVersionCode(155)`.
// Any layer of the core may include this header.

#include <QString>

#include <span>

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
    bool delaysInput;
    bool reversesDoorStrike;
    bool hasMultimaster;
    bool hasThreeDigitHotel;
    bool hasSecondModule;
};

// The table's lines (central_versions.cpp).
std::span<const CentralVersion> centralVersions();

// How many items the version radio group offers (one per central version code).
int versionRadioItemCount();

// The version a new set of settings (start-up, New) is made for.
inline constexpr int kDefaultCentralVersionCode = 161;

// Settings files of v5.2 carry 52: read with layout 52 and saved again as v5.3 (string 775).
inline constexpr int kOldLayoutFileVersion = 52;
inline constexpr int kOldLayoutSavedAs = 53;

// The line for a version reply (53, 60, 155, 157, 161, 167), or nullptr for any other byte.
// Codes are replies too, so this also finds the line of a central version code.
const CentralVersion* findCentralVersion(int reply);

// A code the program works with: 53, 60, 155 or 161 (not the replies 157 and 167).
bool isCentralVersionCode(int code);

// The layout selector for a central version code or reply (155 and 157 -> 53, 161 and
// 167 -> 60); any other number (52, a table version itself) stands for itself.
int tableVersionOf(int code);

// The line of the central version code that radio item `item` selects (the default
// version's line for an item that does not exist).
const CentralVersion& centralVersionOfRadioItem(int item);

// The line of the version new settings are made for.
const CentralVersion& defaultCentralVersion();

// The central version codes joined for messages and usage lines: "53, 60, 155 or 161" with
// (", ", " or "), "53|60|155|161" with ("|", "|").
QString centralVersionCodesText(const QString& separator, const QString& lastSeparator);

} // namespace velx

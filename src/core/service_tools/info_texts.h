#pragma once
// The fixed texts and language rules of the information windows (help, cable information,
// about) and which links they may open.

#include <QString>
#include <QUrl>

namespace velx::service {

// Help: the quick reference is made from the program's own tables (quick_reference.h).
// The link line under it.
QString manualsLinkCaption(); // "Instrukcja:"
QUrl manualsPage();

// Cable information: one text per language kept by the window.
enum class CableTextLanguage { Polish, English, German };
CableTextLanguage cableTextFor(int interfaceLanguage); // 0 Polish, 2 German, else English
QString cableText(CableTextLanguage language);

// About: the picture of language 0, 1 or 2 (1..3), 0 for no picture.
int aboutPictureFor(int interfaceLanguage);
QUrl homePage();
QUrl supportSite(int interfaceLanguage);   // the Polish site for 0, the international one otherwise
QString supportAddress(int interfaceLanguage); // customer service for 0, export otherwise
QUrl supportMail(int interfaceLanguage);   // mailto: with the subject below
inline constexpr char kSupportMailSubject[] = "Dot. programu ORB VEL";

// Only https pages and mailto addresses are ever handed to the desktop to open.
bool isOpenableLink(const QUrl& url);

} // namespace velx::service

/*
 * Holds the fixed texts of the information windows and the small rules that choose among them by
 * interface language. Language 0 picks the Polish variant and 2 the German cable text, while any
 * other value falls back to English or the international link. supportMail is built from
 * supportAddress. isOpenableLink accepts only https links that have a host and mailto links whose
 * path has no slash.
 */
#include "service_tools/info_texts.h"

namespace velx::service {

namespace {

// Raw string literals keep every line break and indent exactly as written. The three cable texts
// are UTF-8 and are decoded with fromUtf8, and all three keep the same sections in the same order.
const char kCablePolish[] = R"(Kabel programujący VEL-USB v2.0 - instalacja i podłączenie

Windows:
1. Nie podłączaj kabla do komputera przed zainstalowaniem sterownika.
2. Uruchom instalator sterownika dla Windows 32-bitowego lub 64-bitowego i postępuj zgodnie z jego wskazówkami. Sterownik pochodzi od firmy FTDI (układ mostka USB-szeregowy w kablu).

Linux:
1. Sterownik producenta nie jest potrzebny: program korzysta z biblioteki libftdi1 (pakiet systemu).
2. Zainstaluj regułę udev dołączoną do programu (packaging/70-velx-cable.rules):
   sudo install -m 644 70-velx-cable.rules /etc/udev/rules.d/
   sudo udevadm control --reload-rules && sudo udevadm trigger
   Reguła pozwala otwierać kabel bez uprawnień administratora.

Podłączenie (każdy system):
1. Najpierw podłącz kabel do urządzenia domofonowego.
2. Następnie podłącz kabel do komputera.
3. Na końcu włącz zasilanie urządzenia, jeśli urządzenie go wymaga.)";

const char kCableGerman[] = R"(Programmierkabel VEL-USB v2.0 - Installation und Anschluss

Windows:
1. Das Kabel erst nach der Installation des Treibers an den Computer anschließen.
2. Das Treiber-Installationsprogramm für 32-Bit- oder 64-Bit-Windows starten und seinen Anweisungen folgen. Der Treiber stammt von FTDI (USB-Seriell-Baustein im Kabel).

Linux:
1. Kein Herstellertreiber nötig: das Programm verwendet die Bibliothek libftdi1 (Systempaket).
2. Die mitgelieferte udev-Regel installieren (packaging/70-velx-cable.rules):
   sudo install -m 644 70-velx-cable.rules /etc/udev/rules.d/
   sudo udevadm control --reload-rules && sudo udevadm trigger
   Die Regel erlaubt das Öffnen des Kabels ohne Administratorrechte.

Anschluss (alle Systeme):
1. Zuerst das Kabel mit dem Sprechanlagengerät verbinden.
2. Danach das Kabel an den Computer anschließen.
3. Zuletzt die Stromversorgung des Geräts einschalten, falls das Gerät eine benötigt.)";

const char kCableEnglish[] = R"(VEL-USB v2.0 programming cable - installation and connection

Windows:
1. Do not plug the cable into the computer before the driver is installed.
2. Run the driver installer for 32-bit or 64-bit Windows and follow its steps. The driver is FTDI's (the USB-serial bridge inside the cable).

Linux:
1. No vendor driver is needed: the program uses the libftdi1 library (a system package).
2. Install the udev rule that comes with the program (packaging/70-velx-cable.rules):
   sudo install -m 644 70-velx-cable.rules /etc/udev/rules.d/
   sudo udevadm control --reload-rules && sudo udevadm trigger
   The rule lets you open the cable without administrator rights.

Connecting (every system):
1. Connect the cable to the intercom device first.
2. Then connect the cable to the computer.
3. Switch on the device's power supply last, where the device needs one.)";

} // namespace

QString manualsLinkCaption()
{
    return QStringLiteral("Instrukcja:");
}

QUrl manualsPage()
{
    return QUrl(QStringLiteral("https://velx.example/manuals"));
}

CableTextLanguage cableTextFor(int interfaceLanguage)
{
    // Any value other than 0 and 2 gives English, so 1, 5 and -1 all do.
    if (interfaceLanguage == 0)
        return CableTextLanguage::Polish;
    if (interfaceLanguage == 2)
        return CableTextLanguage::German;
    return CableTextLanguage::English;
}

QString cableText(CableTextLanguage language)
{
    switch (language) {
    case CableTextLanguage::Polish:
        return QString::fromUtf8(kCablePolish);
    case CableTextLanguage::German:
        return QString::fromUtf8(kCableGerman);
    case CableTextLanguage::English:
        // English leaves the switch and reaches the shared return, so an enum value outside the
        // listed ones also yields the English text.
        break;
    }
    return QString::fromUtf8(kCableEnglish);
}

int aboutPictureFor(int interfaceLanguage)
{
    // For example, 0 gives picture 1 and 2 gives picture 3, while -1 or 3 give 0, meaning no
    // picture.
    return interfaceLanguage >= 0 && interfaceLanguage <= 2 ? interfaceLanguage + 1 : 0;
}

QUrl homePage()
{
    return QUrl(QStringLiteral("https://velx.example/"));
}

QUrl supportSite(int interfaceLanguage)
{
    // Only language 0 gets the Polish site; 1 and 2 both get the international one.
    return QUrl(interfaceLanguage == 0 ? QStringLiteral("https://velx.example/pl/wsparcie")
                                       : QStringLiteral("https://velx.example/en/support"));
}

QString supportAddress(int interfaceLanguage)
{
    return interfaceLanguage == 0 ? QStringLiteral("serwis@velx.example") : QStringLiteral("export@velx.example");
}

QUrl supportMail(int interfaceLanguage)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // A mailto URL carries its recipient in the path, which isOpenableLink then checks.
    url.setPath(supportAddress(interfaceLanguage));
    // The subject is percent-encoded before it reaches setQuery, so its spaces become %20. It is
    // read as Latin-1, so the constant must stay within Latin-1.
    url.setQuery(QStringLiteral("subject=") + QString::fromUtf8(QUrl::toPercentEncoding(QString::fromLatin1(kSupportMailSubject))));
    return url;
}

bool isOpenableLink(const QUrl& url)
{
    if (!url.isValid())
        return false;
    // The scheme is lower-cased so that an upper-case HTTPS link also matches.
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty() && !url.path().contains(QLatin1Char('/'));
    return false;
}

} // namespace velx::service

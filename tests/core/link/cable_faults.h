#pragma once
// What both stand-ins of the cable (the vendor library's and libusb's) do to the line and to
// an open, from the same options, so that one table of cases runs over both driver paths:
//   access=denied     the device may not be opened (no udev rule)
//   busy              another program holds the cable
//   unplug-after=N    the cable is pulled out once the host has sent N bytes
//   format=8N1|7E1..  the data format the chip was left in (data bits, parity N/O/E/M/S, stop bits)
//   chip-rts=high     the chip's RTS line was left raised by an earlier program
//   late-byte=N       once the host has sent N bytes, the unit's next reply is followed by one
//                     stray byte (kStrayByte) that arrives just after the host has taken the
//                     reply; the stand-in logs "stray 5a" when it arrives
// Anything else is an option of the simulated unit behind the cable.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace velx::testing {

struct SerialFormat {
    int bits = 8;
    int parity = 0; // 0 none, 1 odd, 2 even, 3 mark, 4 space
    int stop = 0;   // 0 one, 1 one and a half, 2 two
    bool operator==(const SerialFormat&) const = default;

    static bool parse(const QString& text, SerialFormat* format)
    {
        if (text.size() != 3 || (text[0] != '7' && text[0] != '8'))
            return false;
        const int p = QStringLiteral("NOEMS").indexOf(text[1]);
        if (p < 0 || (text[2] != '1' && text[2] != '2'))
            return false;
        *format = {text[0].digitValue(), p, text[2] == '1' ? 0 : 2};
        return true;
    }
    QString text() const
    {
        return QString::number(bits) + QLatin1Char("NOEMS"[parity > 4 ? 0 : parity]) + (stop == 2 ? "2" : stop ? "1.5" : "1");
    }

    // What a receiver at 8N1 makes of a byte sent in this format.
    std::uint8_t toUnit(std::uint8_t value) const
    {
        if (bits == 8)
            return value;
        value &= 0x7F;
        const bool odd = __builtin_popcount(value) % 2 == 1;
        const int eighth = parity == 1 ? !odd : parity == 2 ? odd : parity == 3 ? 1 : parity == 4 ? 0 : 1; // else the stop bit
        return static_cast<std::uint8_t>(value | (eighth << 7));
    }
    // What a receiver in this format makes of a byte sent at 8N1.
    std::uint8_t fromUnit(std::uint8_t value) const { return bits == 8 ? value : value & 0x7F; }
};

// The byte a unit sends late: neither an acknowledge nor a zero (which a reply may be).
inline constexpr std::uint8_t kStrayByte = 0x5A;

struct CableFaults {
    long lateByteAfterBytes = -1;
    bool accessDenied = false;
    bool busy = false;
    long unplugAfterBytes = -1;
    SerialFormat format;
    bool rtsLeftHigh = false;
    QString unitOptions; // the rest, for the simulated unit

    static CableFaults parse(const char* text)
    {
        CableFaults faults;
        QStringList rest;
        for (const QString& item : QString::fromLatin1(text ? text : "").split(',', Qt::SkipEmptyParts)) {
            const QString key = item.section('=', 0, 0);
            const QString value = item.section('=', 1);
            if (item == QLatin1String("access=denied"))
                faults.accessDenied = true;
            else if (item == QLatin1String("busy"))
                faults.busy = true;
            else if (key == QLatin1String("late-byte"))
                faults.lateByteAfterBytes = value.toLong();
            else if (key == QLatin1String("unplug-after"))
                faults.unplugAfterBytes = value.toLong();
            else if (item == QLatin1String("chip-rts=high"))
                faults.rtsLeftHigh = true;
            else if (key == QLatin1String("format"))
                SerialFormat::parse(value, &faults.format);
            else
                rest << item;
        }
        faults.unitOptions = rest.join(',');
        return faults;
    }
};

} // namespace velx::testing

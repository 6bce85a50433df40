/*
 * Shows a fixed-size frameless splash window whose picture is painted in code, not loaded from a
 * file. splashPicture draws a gradient band, the program name, a stylised panel and the language's
 * subtitle and start-up line into a pixmap at the screen's device pixel ratio. The constructor
 * stacks three full-size labels, hides all but the language's own, and fills only the label that
 * visiblePicture reports on top. showCentred places the window and paints it at once, and
 * fadeOutAndClose steps its opacity down to zero before closing it.
 */
#include "shell/splash_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace velx {

namespace {

struct SplashWords {
    // Line under the band, word-wrapped in a box 250 pixels wide.
    const char* subtitle;
    // Status line near the bottom edge.
    const char* starting;
};

// Image1 Polish, Image2 English, Image3 German.
const SplashWords kWords[3] = {
    {"Program konfiguracyjny central domofonowych", "Uruchamianie\u2026"},
    {"Configuration program for door-intercom central units", "Starting\u2026"},
    {"Konfigurationsprogramm f\u00fcr T\u00fcrsprechzentralen", "Programm wird gestartet\u2026"},
};

// A stylised entry panel: display, keypad, speaker grille.
void paintPanel(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(0x5B7893), 2));
    p.setBrush(QColor(0xDCE6EF));
    p.drawRoundedRect(r, 10, 10);
    // The display spans the panel's width less 14 pixels on each side, and is 30 pixels tall.
    const QRectF display(r.left() + 14, r.top() + 16, r.width() - 28, 30);
    p.setPen(QPen(QColor(0x2B4A66), 1.5));
    p.setBrush(QColor(0x1F3A52));
    p.drawRoundedRect(display, 4, 4);
    p.setPen(QColor(0x9FE3FF));
    QFont f = p.font();
    f.setFamily(QStringLiteral("DejaVu Sans Mono"));
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.drawText(display, Qt::AlignCenter, QStringLiteral("VELX"));
    // Three keys and two 8-pixel gaps fill the width left after the 14-pixel margins: for the
    // 118-pixel panel, (118 − 28 − 16) / 3 ≈ 24.7 pixels per key.
    const qreal keySize = (r.width() - 28 - 2 * 8) / 3;
    p.setPen(QPen(QColor(0x6F8AA3), 1));
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Four rows of three keys, each key 0.62 of its width tall, with rows 6 pixels apart
            // and starting 12 pixels below the display.
            const QRectF key(r.left() + 14 + col * (keySize + 8), display.bottom() + 12 + row * (keySize * 0.62 + 6),
                             keySize, keySize * 0.62);
            p.setBrush(QColor(0xF7FAFC));
            p.drawRoundedRect(key, 3, 3);
        }
    }
    p.setBrush(QColor(0x8AA2B8));
    p.setPen(Qt::NoPen);
    // Five 2-pixel bars at a 4-pixel pitch: the last starts at bottom − 26 + 16 = bottom − 10 and
    // ends 8 pixels above the bottom.
    const qreal grilleTop = r.bottom() - 26;
    for (int i = 0; i < 5; ++i)
        p.drawRoundedRect(QRectF(r.left() + 22, grilleTop + i * 4.0, r.width() - 44, 2), 1, 1);
}

QPixmap splashPicture(int index, qreal ratio)
{
    const QSize size(TForm_Splash::kWidth, TForm_Splash::kHeight);
    // The pixmap is allocated in device pixels and given the ratio, so it draws at kWidth×kHeight
    // logical pixels yet stays sharp; a ratio of 2 doubles each dimension.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // Ice-blue band with a thin horizon line.
    QLinearGradient band(0, 0, 0, 150);
    band.setColorAt(0, QColor(0x2F6FA8));
    band.setColorAt(1, QColor(0x8FBCE0));
    p.fillRect(QRectF(0, 0, size.width(), 150), band);
    QPainterPath floe;
    floe.moveTo(0, 150);
    // A cubic curve across the full width, filled white below it, gives the band a wavy lower edge
    // that closes at y 150.
    floe.cubicTo(120, 128, 250, 170, size.width(), 140);
    floe.lineTo(size.width(), 150);
    floe.closeSubpath();
    p.fillPath(floe, Qt::white);

    QFont title = p.font();
    title.setFamily(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(58);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(28, 22, 300, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VELX"));
    QFont version = title;
    version.setPixelSize(20);
    version.setBold(false);
    p.setFont(version);
    p.drawText(QRectF(32, 88, 300, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("v3.12"));

    paintPanel(p, QRectF(size.width() - 150, 36, 118, 230));

    // index selects the kWords entry, which must be one of 0, 1 or 2.
    const SplashWords& words = kWords[index];
    QFont body = title;
    body.setPixelSize(15);
    body.setBold(false);
    p.setFont(body);
    p.setPen(QColor(0x1E2A36));
    p.drawText(QRectF(28, 190, 250, 80), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QString::fromUtf8(words.subtitle));
    body.setPixelSize(13);
    p.setFont(body);
    p.setPen(QColor(0x5B7893));
    p.drawText(QRectF(28, size.height() - 60, 300, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(words.starting));
    p.setPen(QPen(QColor(0x9DB1C4), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offset puts the 1-pixel border exactly on whole pixels.
    p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    return pixmap;
}

} // namespace

TForm_Splash::TForm_Splash(int language, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form_Splash"));
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    // Falls back to the application's ratio when the widget has no screen yet.
    const qreal ratio = screen() ? screen()->devicePixelRatio() : qGuiApp->devicePixelRatio();
    for (int i = 0; i < 3; ++i) {
        images_[i] = new QLabel(this);
        // The labels are named Image1 to Image3, the names used in the comment above kWords.
        images_[i]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        images_[i]->setGeometry(0, 0, kWidth, kHeight);
    }
    // As laid out, Image3 lies on top; the interface language picks its own picture. Only the
    // picture on top is drawn: it covers the window, so the ones beneath would never be seen.
    if (language >= 0 && language <= 2) {
        // A language outside 0–2 leaves all three labels visible, so Image3 is the one painted.
        for (int i = 0; i < 3; ++i)
            images_[i]->setVisible(i == language);
    }
    // visiblePicture counts from 1, so one is subtracted to index both images_ and kWords.
    const int shown = visiblePicture() - 1;
    images_[shown]->setPixmap(splashPicture(shown, ratio));
}

void TForm_Splash::showCentred()
{
    // Uses the widget's screen, else the primary one; with neither, the window is shown where it
    // already is.
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        move(area.center() - QPoint(kWidth / 2, kHeight / 2));
    }
    show();
    raise();
    // repaint draws at once instead of scheduling an update for the event loop.
    repaint();
}

void TForm_Splash::fadeOutAndClose()
{
    for (int i = 0; i <= 100; ++i) {
        // i from 0 to 100 takes alpha from 255 down to 0: at i = 50, 255 − qRound(127.5) = 255 −
        // 128 = 127.
        const int alpha = 255 - qRound(2.55 * i);
        setWindowOpacity(alpha / 255.0);
        repaint();
    }
    setWindowOpacity(0.0);
    close();
}

int TForm_Splash::visiblePicture() const
{
    // The last visible label lies on top.
    for (int i = 2; i >= 0; --i)
        if (!images_[i]->isHidden())
            return i + 1;
    // 0 when all three labels are hidden.
    return 0;
}

} // namespace velx

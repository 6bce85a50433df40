/*
 * Small window helpers. paintedIcon renders a drawing callback at 1x and 2x so one icon stays
 * sharp at both screen scales, and eyeIcon draws its eye through it. dialogFilter turns
 * "description|pattern" pairs into the ";;"-joined filters the file dialogs take. withoutMnemonic
 * strips a "&" keyboard marker, and withMnemonics hands out letters that no two texts share.
 */
#include "shell/window_widgets.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSet>
#include <QStringList>

#include <functional>

namespace velx {

QIcon paintedIcon(int side, const std::function<void(QPainter&)>& paint)
{
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        // The pixmap holds side*ratio pixels, but with the device pixel ratio set the painter
        // still works in side x side points; side 16 yields 16- and 32-pixel images from the same
        // callback.
        QPixmap pixmap(QSize(side, side) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon eyeIcon()
{
    return paintedIcon(16, [](QPainter& p) {
        QPainterPath lid;
        lid.moveTo(1, 8);
        lid.quadTo(8, 1, 15, 8);
        lid.quadTo(8, 15, 1, 8);
        p.setPen(QPen(QColor(0x2B4A66), 1.3));
        p.setBrush(Qt::white);
        p.drawPath(lid);
        p.setBrush(QColor(0x2F6FA8));
        p.drawEllipse(QPointF(8, 8), 2.6, 2.6);
    });
}

QString dialogFilter(const QString& pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken two at a time, and an odd trailing part without a pattern is dropped;
    // "Intercom VELX|*.vel;*.bak" becomes "Intercom VELX (*.vel *.bak)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        const QString patterns = QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed();
        if (!description.contains(QLatin1Char('(')))
            description += QStringLiteral(" (") + patterns + QLatin1Char(')');
        filters << description;
    }
    // With fewer than two parts no pair forms, so the input is returned unchanged.
    return filters.isEmpty() ? pairs : filters.join(QStringLiteral(";;"));
}

QString withoutMnemonic(QString text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The "&" is skipped and the next character kept: "&&" yields one literal "&", "&File"
        // yields "File", and a trailing "&" is kept.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain += text.at(i);
    }
    return plain;
}

QStringList withMnemonics(const QStringList& texts)
{
    QSet<QChar> used;
    for (const QString& text : texts) {
        const qsizetype marker = text.indexOf(QLatin1Char('&'));
        if (marker >= 0 && marker + 1 < text.size())
            used.insert(text.at(marker + 1).toLower());
    }
    QStringList result;
    for (const QString& text : texts) {
        // A text with any "&" is left as it is; only the letter after its first "&" was reserved
        // above.
        if (text.contains(QLatin1Char('&'))) {
            result << text;
            continue;
        }
        QString marked = text;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar letter = text.at(i).toLower();
            // Letters are compared lower-case; for "File" then "Find", the first gets "&File" and
            // the second, finding f taken, gets "F&ind".
            if (text.at(i).isLetter() && !used.contains(letter)) {
                used.insert(letter);
                marked.insert(i, QLatin1Char('&'));
                break;
            }
        }
        result << marked;
    }
    return result;
}

} // namespace velx

#include "shell/window_widgets.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSet>
#include <QStringList>

#include <functional>

namespace velx {

namespace {

// An icon drawn at 1x and 2x by `paint`, in points of a `side` x `side` square.
QIcon paintedIcon(int side, const std::function<void(QPainter&)>& paint)
{
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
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

} // namespace

QIcon tabIcon(bool active)
{
    return paintedIcon(12, [active](QPainter& p) {
        p.setPen(QPen(active ? QColor(0x1F5A8C) : QColor(0x8DA2B6), 1.2));
        p.setBrush(active ? QColor(0x4C93D0) : QColor(0xE8EEF4));
        p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    });
}

QIcon newSettingsIcon()
{
    return paintedIcon(20, [](QPainter& p) {
        QPainterPath page;
        page.moveTo(3.5, 1.5);
        page.lineTo(11.5, 1.5);
        page.lineTo(15.5, 5.5);
        page.lineTo(15.5, 18.5);
        page.lineTo(3.5, 18.5);
        page.closeSubpath();
        p.setPen(QPen(QColor(0x2F6FA8), 1.2));
        p.setBrush(QColor(0xEAF3FB));
        p.drawPath(page);
        p.drawLine(QPointF(11.5, 1.5), QPointF(11.5, 5.5));
        p.drawLine(QPointF(11.5, 5.5), QPointF(15.5, 5.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2E9D3A));
        p.drawEllipse(QPointF(14.5, 14.5), 5, 5);
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14.5, 12), QPointF(14.5, 17));
        p.drawLine(QPointF(12, 14.5), QPointF(17, 14.5));
    });
}

QIcon openSettingsIcon()
{
    return paintedIcon(20, [](QPainter& p) {
        // the folder's back with its tab, then its front leaning open
        QPainterPath back;
        back.moveTo(1.5, 4.5);
        back.lineTo(7.0, 4.5);
        back.lineTo(8.5, 6.0);
        back.lineTo(16.5, 6.0);
        back.lineTo(16.5, 17.5);
        back.lineTo(1.5, 17.5);
        back.closeSubpath();
        p.setPen(QPen(QColor(0x9A6418), 1.0));
        p.setBrush(QColor(0xD99A3A));
        p.drawPath(back);
        QPainterPath front;
        front.moveTo(1.5, 17.5);
        front.lineTo(4.0, 9.0);
        front.lineTo(19.0, 9.0);
        front.lineTo(16.5, 17.5);
        front.closeSubpath();
        QLinearGradient shine(0, 9, 0, 17.5);
        shine.setColorAt(0, QColor(0xF7C76A));
        shine.setColorAt(1, QColor(0xE0A23F));
        p.setBrush(shine);
        p.drawPath(front);
    });
}

QIcon saveSettingsIcon()
{
    return paintedIcon(20, [](QPainter& p) {
        QPainterPath disk;
        disk.moveTo(2.5, 2.5);
        disk.lineTo(15.0, 2.5);
        disk.lineTo(17.5, 5.0);
        disk.lineTo(17.5, 17.5);
        disk.lineTo(2.5, 17.5);
        disk.closeSubpath();
        p.setPen(QPen(QColor(0x1F3F66), 1.0));
        QLinearGradient body(0, 2.5, 0, 17.5);
        body.setColorAt(0, QColor(0x5C8FC4));
        body.setColorAt(1, QColor(0x2F5F93));
        p.setBrush(body);
        p.drawPath(disk);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF4F7FA)); // the label
        p.drawRect(QRectF(5.0, 3.0, 10.0, 6.0));
        p.setBrush(QColor(0x2B2F36)); // the shutter
        p.drawRect(QRectF(6.0, 12.0, 8.0, 5.5));
        p.setBrush(QColor(0xC9D3DD));
        p.drawRect(QRectF(11.0, 13.0, 2.0, 3.5));
    });
}

QIcon importCodesIcon()
{
    return paintedIcon(20, [](QPainter& p) {
        QRadialGradient ball(QPointF(8.0, 7.0), 11.0);
        ball.setColorAt(0, QColor(0x6CC24A));
        ball.setColorAt(1, QColor(0x2E7D22));
        p.setPen(QPen(QColor(0x23601A), 1.0));
        p.setBrush(ball);
        p.drawEllipse(QPointF(10.0, 10.0), 8.5, 8.5);
        p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(10.0, 5.0), QPointF(10.0, 14.0));
        QPainterPath head;
        head.moveTo(6.0, 10.5);
        head.lineTo(10.0, 14.5);
        head.lineTo(14.0, 10.5);
        p.drawPath(head);
    });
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

QValidator::State InstallerPasswordValidator::validate(QString& input, int& pos) const
{
    QString digits;
    int newPos = 0;
    for (int i = 0; i < input.size(); ++i) {
        if (input.at(i).isDigit() && input.at(i).unicode() < 128 && digits.size() < 8) {
            digits += input.at(i);
            if (i < pos)
                ++newPos;
        }
    }
    input = digits;
    pos = newPos;
    return Acceptable;
}

QString digitsOnly(const QString& text)
{
    QString input = text;
    int pos = 0;
    InstallerPasswordValidator().validate(input, pos);
    return input;
}

QString dialogFilter(const QString& pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        const QString patterns = QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed();
        if (!description.contains(QLatin1Char('(')))
            description += QStringLiteral(" (") + patterns + QLatin1Char(')');
        filters << description;
    }
    return filters.isEmpty() ? pairs : filters.join(QStringLiteral(";;"));
}

QString withoutMnemonic(QString text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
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
        if (text.contains(QLatin1Char('&'))) {
            result << text;
            continue;
        }
        QString marked = text;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar letter = text.at(i).toLower();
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

/*
 * Draws the window's pictures in code rather than loading files: a horizontal blue gradient band,
 * a white download arrow on a green disc and a rounded blue square with a white letter. Each
 * function paints into a new pixmap of the requested size and returns it.
 */
#include "updater/ui/images.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace qllmaj {

QPixmap imageBandeau(int largeur, int hauteur)
{
    // The band is left unfilled because the gradient covers the whole rectangle.
    QPixmap image(largeur, hauteur);
    QPainter p(&image);
    QLinearGradient degrade(0, 0, largeur, 0);
    degrade.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    degrade.setColorAt(1, QColor(0x6f, 0xa8, 0xdc));
    p.fillRect(image.rect(), degrade);
    return image;
}

QPixmap imageTelechargement(int cote)
{
    QPixmap image(cote, cote);
    // A new pixmap's contents are undefined, so it is cleared to transparent before drawing.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x7d, 0x32));
    p.drawEllipse(QRectF(1, 1, cote - 2, cote - 2));
    // The arrow is laid out in tenths of the side: for 48 pixels, u is 4.8 and the shaft runs from
    // x 19.2 to 28.8.
    const qreal u = cote / 10.0;
    QPainterPath fleche;
    fleche.moveTo(4 * u, 2 * u);
    fleche.lineTo(6 * u, 2 * u);
    fleche.lineTo(6 * u, 5 * u);
    fleche.lineTo(7.8 * u, 5 * u);
    fleche.lineTo(5 * u, 8 * u);
    fleche.lineTo(2.2 * u, 5 * u);
    fleche.lineTo(4 * u, 5 * u);
    fleche.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(fleche);
    return image;
}

QPixmap imageLogo(int cote)
{
    QPixmap image(cote, cote);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x4e, 0x8c));
    // The corner radius is a fifth of the side, 7.2 pixels for 36.
    p.drawRoundedRect(QRectF(0, 0, cote, cote), cote / 5.0, cote / 5.0);
    QFont police(QStringLiteral("Arial"));
    police.setBold(true);
    // Integer arithmetic makes the letter 60 percent of the side, rounded down: 36 gives 21 pixels
    // and 64 gives 38.
    police.setPixelSize(cote * 6 / 10);
    p.setFont(police);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("F"));
    return image;
}

}  // namespace qllmaj

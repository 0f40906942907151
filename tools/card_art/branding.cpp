#include "branding.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QBuffer>
#include <QRadialGradient>
#include <QSvgGenerator>

#include <algorithm>

#include "jester.h"
#include "lettering.h"

namespace tavumo::art {
namespace {

const QColor kWordGold = QColor::fromRgba(0xFFFFD45E);
const QColor kJesterGold = QColor::fromRgba(0xFFF4C854);

// One horizontal and one vertical running-average pass over premultiplied pixels; three of
// them come close to a Gaussian blur and keep the output identical from run to run.
void boxBlurPass(QImage& image, int radius) {
    const int w = image.width();
    const int h = image.height();
    const int span = 2 * radius + 1;
    QImage tmp(image.size(), image.format());
    for (int pass = 0; pass < 2; ++pass) {
        const QImage& src = pass == 0 ? image : tmp;
        QImage& dst = pass == 0 ? tmp : image;
        const int lines = pass == 0 ? h : w;
        const int length = pass == 0 ? w : h;
        for (int line = 0; line < lines; ++line) {
            const auto at = [&](int i) {
                i = std::clamp(i, 0, length - 1);
                return pass == 0 ? reinterpret_cast<const QRgb*>(src.constScanLine(line))[i]
                                 : reinterpret_cast<const QRgb*>(src.constScanLine(i))[line];
            };
            int a = 0, r = 0, g = 0, b = 0;
            for (int i = -radius; i <= radius; ++i) {
                const QRgb px = at(i);
                a += qAlpha(px), r += qRed(px), g += qGreen(px), b += qBlue(px);
            }
            for (int i = 0; i < length; ++i) {
                const QRgb out = qRgba(r / span, g / span, b / span, a / span);
                if (pass == 0)
                    reinterpret_cast<QRgb*>(dst.scanLine(line))[i] = out;
                else
                    reinterpret_cast<QRgb*>(dst.scanLine(i))[line] = out;
                const QRgb in = at(i + radius + 1);
                const QRgb leaving = at(i - radius);
                a += qAlpha(in) - qAlpha(leaving);
                r += qRed(in) - qRed(leaving);
                g += qGreen(in) - qGreen(leaving);
                b += qBlue(in) - qBlue(leaving);
            }
        }
    }
}

QImage blurred(const QImage& source, int radius) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 3; ++i) boxBlurPass(image, std::max(1, radius / 3));
    return image;
}

// The silhouette of `shape` in one flat colour, for shadows and glows.
QImage tinted(const QImage& shape, const QColor& color) {
    QImage out(shape.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawImage(0, 0, shape);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), color);
    return out;
}

QImage canvas(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The wordmark's letters: heavy rounded capitals, thickened with an outline of their own
// colour so the display face reads at the weight of the title lettering.
QPainterPath wordmark(const QString& family) {
    const QPainterPath text =
        fitText(textOutline(QStringLiteral("TAVUMO"), family), family, QPointF(560, 196), 118, 600);
    QPainterPathStroker stroker;
    stroker.setWidth(9);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    return text.united(stroker.createStroke(text)).simplified();
}

const QRectF kLogoJester(30, 40, 220, 220);

// Both logos share their geometry; only the paint differs.
QImage logoShape(const QString& family, const QBrush& jesterAndWord, const QColor& jesterColor) {
    QImage shape = canvas(kLogoWidth, kLogoHeight);
    QPainter p(&shape);
    p.setRenderHint(QPainter::Antialiasing);
    paintJester(p, kLogoJester, jesterColor);
    p.setPen(Qt::NoPen);
    p.setBrush(jesterAndWord);
    p.drawPath(wordmark(family));
    return shape;
}

// The jester's three-pointed cap alone, bold, in a 100 by 100 box: at 16 and 24 pixels the face
// would be a pale blur, while the cap's outline still reads at a glance.
void paintCap(QPainter& p, const QRectF& box, const QColor& color) {
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 100.0, box.height() / 100.0);
    // The logo's cap, drawn taller, its points drooping outwards under their bells.
    const auto at = [](qreal x, qreal y) { return QPointF(x, 10 + 1.6 * y); };
    QPainterPath cap;
    cap.setFillRule(Qt::WindingFill);
    cap.moveTo(at(23, 43));
    cap.quadTo(at(8, 12), at(5, 22));
    cap.quadTo(at(24, 2), at(37, 30));
    cap.quadTo(at(44, -2), at(53, 6));
    cap.lineTo(at(59, 31));
    cap.quadTo(at(80, 0), at(94, 22));
    cap.quadTo(at(79, 18), at(77, 43));
    cap.closeSubpath();
    cap.addRoundedRect(QRectF(18, 72, 64, 16), 6, 6);
    for (const QPointF tip : {at(5, 22), at(53, 6), at(94, 22)}) cap.addEllipse(tip, 11, 11);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(cap.simplified());
    p.restore();
}

}  // namespace

QImage renderLogo(const QString& displayFamily) {
    const QImage shape = logoShape(displayFamily, kWordGold, kJesterGold);
    QImage logo = canvas(kLogoWidth, kLogoHeight);
    QPainter p(&logo);
    // A soft gold glow all round, a dark drop shadow below-right, then the letters.
    QColor glow = kWordGold;
    glow.setAlphaF(0.55f);
    p.drawImage(0, 0, blurred(tinted(shape, glow), 30));
    p.drawImage(5, 10, blurred(tinted(shape, QColor(0, 0, 0, 220)), 9));
    p.drawImage(0, 0, shape);
    return logo;
}

QImage renderGlassLogo(const QString& displayFamily) {
    const QImage shape = logoShape(displayFamily, kWordGold, kJesterGold);
    // Pale glass: white whose strength follows how dark the gold logo is at that point, so the
    // jester's eyes, smile and rim still show on its lighter face; a little clearer downwards.
    QImage glass = canvas(kLogoWidth, kLogoHeight);
    for (int y = 0; y < kLogoHeight; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(glass.scanLine(y));
        const qreal fade = 1.15 - 0.35 * y / kLogoHeight;
        for (int x = 0; x < kLogoWidth; ++x) {
            const QRgb px = qUnpremultiply(in[x]);
            const qreal strength = 0.12 + 0.55 * (1.0 - qGray(px) / 255.0);
            const int alpha = qRound(qAlpha(px) * strength * fade);
            out[x] = qPremultiply(qRgba(255, 255, 255, alpha));
        }
    }
    QImage logo = canvas(kLogoWidth, kLogoHeight);
    QPainter p(&logo);
    p.drawImage(0, 0, blurred(tinted(shape, QColor(255, 255, 255, 36)), 12));
    p.drawImage(0, 0, glass);
    // A bright edge along the top of every shape, like light catching glass.
    QImage rim = tinted(shape, QColor(255, 255, 255, 90));
    QPainter r(&rim);
    r.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    r.drawImage(0, 3, shape);
    r.end();
    p.drawImage(0, 0, rim);
    return logo;
}

namespace {

// The icon on a square of `size` pixels: a felt tile with a gold rim, and on it the jester, or
// at the two smallest sizes his cap alone.
void paintIcon(QPainter& p, qreal s) {
    p.setRenderHint(QPainter::Antialiasing);
    const qreal border = std::max<qreal>(1.0, s * 0.035);
    const QRectF tile(border / 2, border / 2, s - border, s - border);
    QRadialGradient felt(QPointF(s * 0.4, s * 0.3), s * 0.9);
    felt.setColorAt(0, QColor::fromRgba(0xFF24735B));
    felt.setColorAt(0.6, QColor::fromRgba(0xFF154B3A));
    felt.setColorAt(1, QColor::fromRgba(0xFF0C3027));
    p.setPen(QPen(kJesterGold, border));
    p.setBrush(felt);
    p.drawRoundedRect(tile, s * 0.2, s * 0.2);
    if (s <= 24) {
        const qreal inset = s * 0.12;
        paintCap(p, QRectF(inset, inset, s - 2 * inset, s - 2 * inset), kJesterGold);
    } else {
        const qreal inset = s * 0.14;
        paintJester(p, QRectF(inset, inset, s - 2 * inset, s - 2 * inset), kJesterGold);
    }
}

// Whatever `paint` draws on a square of `size` units, as an SVG document of that size.
template <typename Paint>
QByteArray svgOf(int size, const QString& title, Paint paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(size, size));
    svg.setViewBox(QRect(0, 0, size, size));
    svg.setTitle(title);
    {
        QPainter p(&svg);
        paint(p);
    }
    return bytes;
}

}  // namespace

QImage renderIcon(int size) {
    QImage icon = canvas(size, size);
    QPainter p(&icon);
    paintIcon(p, size);
    return icon;
}

QByteArray renderIconSvg() {
    return svgOf(256, QStringLiteral("TAVUMO"), [](QPainter& p) { paintIcon(p, 256); });
}

QByteArray renderSymbolicIconSvg() {
    // Desktops replace the colour with their own; this grey is the usual neutral one.
    return svgOf(16, QStringLiteral("TAVUMO"), [](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        // The cap's bells reach a little past its design box: kept inside the 16 pixels.
        paintCap(p, QRectF(1, 0.5, 14, 16), QColor::fromRgb(0xBEBEBE));
    });
}

}  // namespace tavumo::art

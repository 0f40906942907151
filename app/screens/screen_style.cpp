#include "screens/screen_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace tavumo {
namespace {

QColor at(QRgb rgba, double opacity) {
    QColor c = QColor::fromRgba(rgba);
    c.setAlphaF(static_cast<float>(opacity));
    return c;
}

Decoration beveled(const QColor& border, const QColor& glow, QGradientStops stops, qreal radius) {
    Decoration d;
    d.verticalGradient = std::move(stops);
    d.border = border;
    d.borderWidth = 1.8;
    d.radius = radius;
    d.shadows = {{at(0xFF000000, 0.5), {0, 5}, 8}, {glow, {0, -2}, 6}};
    return d;
}

QGradientStops evenly(std::initializer_list<QRgb> colors) {
    QGradientStops stops;
    const int last = static_cast<int>(colors.size()) - 1;
    int i = 0;
    for (const QRgb c : colors)
        stops.append({last > 0 ? qreal(i++) / last : 0, QColor::fromRgba(c)});
    return stops;
}

// A blur radius in the sense of the design (a box shadow's blur) as a Gaussian's sigma.
qreal sigmaOf(qreal blur) {
    return blur > 0 ? blur * 0.57735 + 0.5 : 0;
}

// Three box blurs of the alpha channel approximate a Gaussian closely.
void boxBlurAlpha(QImage& image, int radius) {
    if (radius < 1) return;
    const int w = image.width();
    const int h = image.height();
    std::vector<int> line(static_cast<std::size_t>(std::max(w, h)));
    const int window = 2 * radius + 1;
    auto pass = [&](bool horizontal) {
        const int outer = horizontal ? h : w;
        const int inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            auto alpha = [&](int i) -> uchar& {
                uchar* px = horizontal ? image.scanLine(o) + i * 4 : image.scanLine(i) + o * 4;
                return px[3];
            };
            for (int i = 0; i < inner; ++i) line[i] = alpha(i);
            int sum = 0;
            for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < inner) ? line[i] : 0;
            for (int i = 0; i < inner; ++i) {
                alpha(i) = static_cast<uchar>(sum / window);
                const int out = i - radius;
                const int in = i + radius + 1;
                if (out >= 0) sum -= line[out];
                if (in < inner) sum += line[in];
            }
        }
    };
    pass(true);
    pass(false);
}

// Paints the shape filled with the shadow's colour, blurred, at the shadow's offset.
template <typename DrawShape>
void paintShadow(QPainter& painter, const QRectF& bounds, const Shadow& shadow, DrawShape draw) {
    const qreal sigma = sigmaOf(shadow.blur);
    const int pad = static_cast<int>(std::ceil(sigma * 3)) + 1;
    const qreal dpr = painter.device()->devicePixelRatioF();
    const QRect area = bounds.toAlignedRect().adjusted(-pad, -pad, pad, pad);
    QImage image(area.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-area.topLeft());
        draw(p, QColor(0, 0, 0, 255));
    }
    // Blur the coverage, then colour it: Format_ARGB32 keeps the colour apart from the alpha.
    image = image.convertToFormat(QImage::Format_ARGB32);
    const int box = static_cast<int>(std::lround(sigma * dpr * 0.8));
    for (int i = 0; i < 3; ++i) boxBlurAlpha(image, box);
    const QRgb rgb = shadow.color.rgb();
    const int alpha = shadow.color.alpha();
    for (int y = 0; y < image.height(); ++y) {
        auto* px = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            px[x] = qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), qAlpha(px[x]) * alpha / 255);
        }
    }
    painter.drawImage(area.topLeft() + shadow.offset, image);
}

}  // namespace

TextLook TextLook::pill(qreal size) {
    return {QColor::fromRgba(0xFFFFD45E), size, 900, {{QColor(Qt::black), {1, 2}, 2}}};
}

TextLook TextLook::title(qreal size) {
    return {QColor::fromRgba(0xFFFFD45E),
            size,
            900,
            {{QColor(Qt::black), {2, 4}, 4}, {QColor::fromRgba(0x88FFD45E), {0, 0}, 16}}};
}

TextLook TextLook::button(qreal size) {
    return {QColor::fromRgba(0xFFFFFAEF), size, 900, {{QColor::fromRgba(0xAA000000), {1, 3}, 3}}};
}

TextLook TextLook::withColor(const QColor& c) const {
    TextLook look = *this;
    look.color = c;
    return look;
}

QFont TextLook::font(QFont base) const {
    base.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    base.setWeight(static_cast<QFont::Weight>(weight));
    return base;
}

Decoration Decoration::brownBar(qreal radius) {
    return beveled(at(0xFFF4C854, 0.28), at(0xFFF4C854, 0.10), evenly({0xFF253632, 0xFF152420}),
                   radius);
}

Decoration Decoration::redButton(qreal radius) {
    return beveled(at(0xFFFF4048, 0.35), at(0xFFFF4048, 0.20),
                   evenly({0xFFFF434B, 0xFFD71924, 0xFF9C1118}), radius);
}

Decoration Decoration::goldButton(qreal radius) {
    return beveled(at(0xFFFFE28A, 0.65), at(0xFFFFE28A, 0.22),
                   evenly({0xFFFFD66A, 0xFFFFB31D, 0xFFD67E0F}), radius);
}

QMargins Decoration::shadowReach() const {
    int left = 0, top = 0, right = 0, bottom = 0;
    for (const Shadow& s : shadows) {
        const int spread = static_cast<int>(std::ceil(sigmaOf(s.blur) * 2));
        left = std::max(left, spread - static_cast<int>(s.offset.x()));
        right = std::max(right, spread + static_cast<int>(s.offset.x()));
        top = std::max(top, spread - static_cast<int>(s.offset.y()));
        bottom = std::max(bottom, spread + static_cast<int>(s.offset.y()));
    }
    return {left, top, right, bottom};
}

void Decoration::paint(QPainter& painter, const QRectF& box) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal r = std::min({radius, box.width() / 2, box.height() / 2});
    for (const Shadow& s : shadows) {
        paintShadow(painter, box, s, [&](QPainter& p, const QColor& ink) {
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawRoundedRect(box, r, r);
        });
    }
    QLinearGradient fill(box.center().x(), box.top(), box.center().x(), box.bottom());
    fill.setStops(verticalGradient);
    painter.setBrush(fill);
    painter.setPen(borderWidth > 0 ? QPen(border, borderWidth) : QPen(Qt::NoPen));
    const qreal inset = borderWidth / 2;
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), r - inset, r - inset);
    painter.restore();
}

void paintLetteringShadows(QPainter& painter, const QRectF& box, int flags, const QString& text,
                           const QFont& font, const std::vector<Shadow>& shadows) {
    for (const Shadow& s : shadows) {
        paintShadow(painter, box, s, [&](QPainter& p, const QColor& ink) {
            p.setFont(font);
            p.setPen(ink);
            p.drawText(box, flags, text);
        });
    }
}

DecoratedPanel::DecoratedPanel(const Decoration& decoration, QWidget* parent)
    : QWidget(parent), decoration_(decoration) {
    setContentsMargins(decoration_.shadowReach());
}

QRect DecoratedPanel::boxRect() const {
    return contentsRect();
}

void DecoratedPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    decoration_.paint(painter, boxRect());
}

StyledLabel::StyledLabel(const QString& text, const TextLook& look, QWidget* parent)
    : QLabel(text, parent), look_(look) {
    setTextFormat(Qt::PlainText);
    setFont(look_.font(font()));
    const QMargins reach = Decoration{{}, {}, 0, 0, look_.shadows}.shadowReach();
    setContentsMargins(reach);
}

void StyledLabel::setLook(const TextLook& look) {
    look_ = look;
    setFont(look_.font(font()));
    update();
}

void StyledLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box = contentsRect();
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    paintLetteringShadows(painter, box, flags, text(), font(), look_.shadows);
    painter.setFont(font());
    painter.setPen(look_.color);
    painter.drawText(box, flags, text());
}

WoodBackground::WoodBackground(QWidget* parent) : QWidget(parent) {}

void WoodBackground::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient wood(rect().topLeft(), rect().bottomRight());
    wood.setStops(evenly({0xFF69482F, 0xFF39271E, 0xFF795439}));
    painter.fillRect(rect(), wood);
}

bool showsFocus(const QWidget* widget) {
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

QStringList familiesWithFaces(const QStringList& names) {
    QStringList families;
    for (const QString& name : names) families << name << QFont::substitutes(name);
    families.removeDuplicates();
    return families;
}

void makeTransparent(QScrollArea* area) {
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    if (QWidget* content = area->widget()) content->setAutoFillBackground(false);
    area->setStyleSheet(QString());
    QPalette clear = area->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    area->setPalette(clear);
}

}  // namespace tavumo

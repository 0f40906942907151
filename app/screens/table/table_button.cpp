#include "screens/table/table_button.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "theme/box_decoration.h"
#include "theme/color_scheme.h"
#include "theme/decoration_painter.h"

namespace tavumo {
namespace {

// One shape for the cut, draw and pass buttons; the compact table shrinks all of it a little.
struct Shape {
    qreal radius;
    qreal padding;  // left and right
    qreal gap;      // between the icon and the label
    qreal labelSize;
    int minWidth;
    int height;
    int iconShrink;
};

constexpr Shape kRegular{12, 16, 6, 14, 88, 40, 0};
constexpr Shape kCompact{10, 11, 4, 12, 68, 34, 3};

// The filled and tonal buttons are the gold scheme's own, as any filled or tonal button of the
// game's standard controls; disabled they fade as those do.
// The pass button is gold when passing is possible, so the player sees it at a glance.
const QColor kPassFill(0xFFE9C66B);
const QColor kPassLabel(0xFF18352A);
const QColor kPassDisabledFill(0xFF263C35);

const Shape& shapeOf(bool compact) {
    return compact ? kCompact : kRegular;
}

TextStyle lettering(const Shape& shape, const QColor& color) {
    TextStyle style;
    style.color = color;
    style.size = shape.labelSize;
    style.weight = QFont::Bold;
    style.family = QStringLiteral("Roboto");
    return style;
}

}  // namespace

TableButton::TableButton(ScreenIcon icon, int iconSize, const QString& label, Look look,
                         QWidget* parent)
    : QAbstractButton(parent), icon_(icon), iconSize_(iconSize), look_(look) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setLabel(label);
}

void TableButton::setLabel(const QString& label) {
    if (label == text() && accessibleName() == label) return;
    setText(label);
    setAccessibleName(label);
    updateGeometry();
    update();
}

void TableButton::setCompact(bool compact) {
    if (compact == compact_) return;
    compact_ = compact;
    updateGeometry();
    update();
}

QColor TableButton::fillColor() const {
    const bool enabled = isEnabled();
    const ColorScheme& scheme = ColorScheme::gold();
    switch (look_) {
        case Look::filled:
            return enabled ? scheme.primary : scheme.disabledFill();
        case Look::tonal:
            return enabled ? scheme.secondaryContainer : scheme.disabledFill();
        case Look::pass:
            return enabled ? kPassFill : kPassDisabledFill;
    }
    return {};
}

QColor TableButton::labelColor() const {
    const bool enabled = isEnabled();
    const ColorScheme& scheme = ColorScheme::gold();
    switch (look_) {
        case Look::filled:
            return enabled ? scheme.onPrimary : scheme.disabledLabel();
        case Look::tonal:
            return enabled ? scheme.onSecondaryContainer : scheme.disabledLabel();
        case Look::pass:
            return enabled ? kPassLabel : withAlpha(Qt::white, 0.38);
    }
    return {};
}

QSize TableButton::sizeHint() const {
    const Shape& shape = shapeOf(compact_);
    const QSizeF label = DecorationPainter::textSize(text(), lettering(shape, Qt::white), font());
    const int icon = std::max(0, iconSize_ - shape.iconShrink);
    const int width =
        static_cast<int>(std::ceil(2 * shape.padding + icon + shape.gap + label.width()));
    return {std::max(width, shape.minWidth), shape.height};
}

QSize TableButton::minimumSizeHint() const {
    return sizeHint();
}

void TableButton::paintEvent(QPaintEvent*) {
    const Shape& shape = shapeOf(compact_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = fillColor();
    // Held down, the button darkens a little, as a pressed button does.
    if (isDown() && isEnabled()) fill = fill.darker(112);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, shape.radius, shape.radius);

    const QColor ink = labelColor();
    const TextStyle style = lettering(shape, ink);
    const qreal icon = std::max(0, iconSize_ - shape.iconShrink);
    const QSizeF label = DecorationPainter::textSize(text(), style, font());
    // Icon and label as one group, centred in the button.
    const qreal groupWidth = icon + shape.gap + label.width();
    qreal left = box.center().x() - groupWidth / 2;
    const QRectF iconBox(left, box.center().y() - icon / 2, icon, icon);
    paintScreenIcon(painter, icon_, iconBox, ink);
    left = iconBox.right() + shape.gap;
    DecorationPainter::paintText(painter, QRectF(left, box.top(), label.width() + 1, box.height()),
                                 Qt::AlignLeft | Qt::AlignVCenter, text(), style, font());
}

void TableButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // Only a button that does something shows the pointing hand.
        if (isEnabled()) {
            setCursor(Qt::PointingHandCursor);
        } else {
            unsetCursor();
        }
        update();
    }
    QAbstractButton::changeEvent(event);
}

// ---- IconButton ----------------------------------------------------------------------------

namespace {
constexpr int kIconEdge = 40;  // the tap target around the icon
}  // namespace

IconButton::IconButton(ScreenIcon icon, int iconSize, const QColor& color, const QString& tooltip,
                       QWidget* parent)
    : QAbstractButton(parent), icon_(icon), iconSize_(iconSize), color_(color) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tooltip);
    setAccessibleName(tooltip);
}

QSize IconButton::sizeHint() const {
    const int edge = std::max(kIconEdge, iconSize_ + 8);
    return {edge, edge};
}

void IconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF icon(0, 0, iconSize_, iconSize_);
    icon.moveCenter(QRectF(rect()).center());
    if (isDown()) icon.translate(0, 1);
    paintScreenIcon(painter, icon_, icon, isEnabled() ? color_ : withAlpha(color_, 0.38));
}

}  // namespace tavumo

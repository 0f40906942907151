#include "screens/pill_button.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace tavumo {
namespace {
constexpr int kIconSize = 18;
constexpr int kGap = 6;
constexpr int kSink = 2;
const QColor kIconColor = QColor::fromRgba(0xFFF4C854);
}  // namespace

PillButton::PillButton(const QString& label, ScreenIcon icon, QWidget* parent)
    : PillButton(label, icon, Decoration::brownBar(28), TextLook::pill(15), {14, 8}, parent) {}

PillButton* PillButton::gameButton(const QString& label, bool gold, QWidget* parent) {
    return new PillButton(label, std::nullopt,
                          gold ? Decoration::goldButton(28) : Decoration::redButton(28),
                          TextLook::button(14), {20, 10}, parent);
}

PillButton::PillButton(const QString& label, std::optional<ScreenIcon> icon,
                       const Decoration& decoration, const TextLook& look, QSize padding,
                       QWidget* parent)
    : QAbstractButton(parent),
      icon_(icon),
      decoration_(decoration),
      look_(look),
      padding_(padding) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFont(look_.font(font()));
    // Room for the drop shadow and for sinking while held.
    setContentsMargins(decoration_.shadowReach() + QMargins(0, 0, 0, kSink));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PillButton::sizeHint() const {
    const QFontMetrics metrics(font());
    const int iconWidth = icon_ ? kIconSize + kGap : 0;
    const QSize inner(padding_.width() * 2 + iconWidth + metrics.horizontalAdvance(text()),
                      padding_.height() * 2 + std::max(icon_ ? kIconSize : 0, metrics.height()));
    return inner.grownBy(contentsMargins());
}

void PillButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect pill = contentsRect().translated(0, isDown() ? kSink : 0);
    decoration_.paint(painter, pill);
    QRectF content = QRectF(pill).adjusted(padding_.width(), 0, -padding_.width(), 0);
    if (icon_) {
        const QRectF iconBox(content.left(), pill.center().y() - kIconSize / 2.0 + 0.5, kIconSize,
                             kIconSize);
        paintScreenIcon(painter, *icon_, iconBox, kIconColor);
        content.setLeft(content.left() + kIconSize + kGap);
    }
    const int flags = Qt::AlignVCenter | (icon_ ? Qt::AlignLeft : Qt::AlignHCenter);
    paintLetteringShadows(painter, content, flags, text(), font(), look_.shadows);
    painter.setFont(font());
    painter.setPen(look_.color);
    painter.drawText(content, flags, text());
    if (showsFocus(this)) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(look_.color, 1.5, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        const qreal r = pill.height() / 2.0 - 3;
        painter.drawRoundedRect(QRectF(pill).adjusted(3, 3, -3, -3), r, r);
    }
}

}  // namespace tavumo

/*
 * Paints a pill with an icon and a label from shared decoration and lettering, and sizes itself
 * from the same paddings the painting uses. The constructor hands the decoration's shadows to a
 * graphics effect, while paintEvent draws only the fill, border and content.
 */
#include "screens/pill_button.h"

#include <QPainter>

#include <cmath>

#include "theme/app_theme.h"
#include "theme/decoration_painter.h"
#include "widgets/box_shadow_effect.h"

namespace tavumo {
namespace {

constexpr qreal kRadius = 28;
constexpr qreal kIconSize = 18;
constexpr qreal kGap = 6;
constexpr qreal kHorizontalPadding = 14;
constexpr qreal kVerticalPadding = 8;

BoxDecoration pill() {
    return AppTheme::brownBarDecoration(kRadius);
}

TextStyle lettering() {
    return AppTheme::pillTextStyle(15);
}

}  // namespace

PillButton::PillButton(const QString& label, ScreenIcon icon, QWidget* parent)
    : QAbstractButton(parent), icon_(icon) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* shadows = new BoxShadowEffect(this);
    shadows->setDecoration(pill());
    // The effect draws beyond the widget's own rectangle, so it is told how far the shadows
    // spread.
    shadows->setReach(pill().shadowReach());
    setGraphicsEffect(shadows);
}

// A label 50 wide and 20 high gives 28 + 18 + 6 + 50 = 102 by 16 + 20 = 36; a label lower than the
// icon leaves the height at 34.
QSize PillButton::sizeHint() const {
    const QSizeF label = DecorationPainter::textSize(text(), lettering(), font());
    return {
        static_cast<int>(std::ceil(2 * kHorizontalPadding + kIconSize + kGap + label.width())),
        static_cast<int>(std::ceil(2 * kVerticalPadding + std::max(kIconSize, label.height())))};
}

void PillButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF box(rect());
    DecorationPainter::paintFillAndBorder(painter, box, pill());
    // Held down, the arrow and the label give a little.
    QRectF content = box.adjusted(kHorizontalPadding, 0, -kHorizontalPadding, 0);
    // The icon and the label are both placed from this rectangle, so one shift moves them together
    // while the pill stays put.
    if (isDown()) content.translate(0, 1);
    const QRectF icon(content.left(), content.center().y() - kIconSize / 2, kIconSize, kIconSize);
    paintScreenIcon(painter, icon_, icon, AppTheme::kJesterGold);
    content.setLeft(icon.right() + kGap);
    DecorationPainter::paintText(painter, content, Qt::AlignLeft | Qt::AlignVCenter, text(),
                                 lettering(), font());
}

}  // namespace tavumo

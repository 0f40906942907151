/*
 * Both bars are passive painted widgets: a setter that changes the size asks the layout for new
 * room, schedules a repaint, and paintEvent draws whatever state it then finds. The compact flag
 * picks one row of sizes, and measuring and painting read the same row, so what sizeHint reserves
 * is what gets drawn. Fill, border and text are painted inside the widget, while the shadows come
 * from a graphics effect installed once by the constructor.
 */
#include "screens/table/table_pill.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "screens/screen_icons.h"
#include "theme/app_theme.h"
#include "theme/decoration_painter.h"
#include "widgets/box_shadow_effect.h"
#include "widgets/jester.h"
#include "widgets/pixel_geometry.h"

namespace tavumo {
namespace {

constexpr qreal kPillRadius = 28;
constexpr qreal kStatusRadius = 26;

// Sizes of the full and the compact table.
struct PillSizes {
    qreal text;
    qreal icon;
    qreal gap;
    qreal padX;
    // A minimum, not a fixed height: text taller than this less 8 stretches the bar, so on the
    // full table a label 36 high gives 44 instead of 42.
    qreal height;
};
constexpr PillSizes kFull{15, 20, 7, 16, 42};
constexpr PillSizes kCompact{12, 15, 5, 11, 32};

// The reference points at a constant that lives as long as the program, so callers may hold on to
// it.
const PillSizes& sizesFor(bool compact) {
    return compact ? kCompact : kFull;
}

TextStyle lettering(bool compact) {
    return AppTheme::pillTextStyle(sizesFor(compact).text);
}

// The bars are read out, not pressed: static text named by what they say.
QAccessibleInterface* barAccessibleFactory(const QString& className, QObject* object) {
    // The names come from the meta-objects, so they match what Qt passes in, namespace included.
    // For other classes the null result lets Qt go on to its other factories.
    if (className == QLatin1String(TablePill::staticMetaObject.className()) ||
        className == QLatin1String(StatusLine::staticMetaObject.className())) {
        if (auto* widget = qobject_cast<QWidget*>(object)) {
            return new QAccessibleWidget(widget, QAccessible::StaticText);
        }
    }
    return nullptr;
}

void installBarAccessibility() {
    // A static local is initialised once, so the factory is registered with the first bar, however
    // many bars follow.
    static const bool installed = [] {
        QAccessible::installFactory(barAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// The bar's shadows fall around the widget, so its box is exactly the widget.
void addShadows(QWidget* widget, qreal radius) {
    const BoxDecoration bar = AppTheme::brownBarDecoration(radius);
    auto* shadows = new BoxShadowEffect(widget);
    shadows->setDecoration(bar);
    shadows->setReach(bar.shadowReach());
    // The widget takes ownership of the effect.
    widget->setGraphicsEffect(shadows);
}

}  // namespace

TablePill::TablePill(PillIcon icon, const QString& text, bool compact, QWidget* parent)
    : QWidget(parent), icon_(icon), text_(text), compact_(compact) {
    installBarAccessibility();
    // Clicks pass through to whatever lies beneath the bar.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text_);
    addShadows(this, kPillRadius);
}

// Every icon fills the same square, so a change needs a repaint but no new layout.
void TablePill::setIcon(PillIcon icon) {
    if (icon == icon_) return;
    icon_ = icon;
    update();
}

// The early return spares a layout pass when the same text is set again. The accessible name has
// to change along with the text.
void TablePill::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    setAccessibleName(text_);
    updateGeometry();
    update();
}

void TablePill::setCompact(bool compact) {
    if (compact == compact_) return;
    compact_ = compact;
    updateGeometry();
    update();
}

// Rounded up so that a fraction of a pixel never cuts the text. On the full table a label 50 wide
// and 18 high gives 2 * 16 + 20 + 7 + 50 = 109 wide, and max(42, 26) = 42 high.
QSize TablePill::sizeHint() const {
    const PillSizes& s = sizesFor(compact_);
    const QSizeF label = DecorationPainter::textSize(text_, lettering(compact_), font());
    return {ceiled(2 * s.padX + s.icon + s.gap + label.width()),
            ceiled(std::max(s.height, label.height() + 8))};
}

// Equal to the hint because the pill's text is not elided: a narrower pill would not hold its
// whole label.
QSize TablePill::minimumSizeHint() const {
    return sizeHint();
}

void TablePill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const PillSizes& s = sizesFor(compact_);
    const QRectF box(rect());
    DecorationPainter::paintFillAndBorder(painter, box, AppTheme::brownBarDecoration(kPillRadius));
    // Centred vertically: in a bar 42 high the 20 high icon starts at 11.
    const QRectF icon(s.padX, (box.height() - s.icon) / 2, s.icon, s.icon);
    // A new PillIcon value needs its own case here, or its pill shows an empty gap before the
    // text.
    switch (icon_) {
        case PillIcon::comedyMasks:
            Jester::paint(painter, icon, AppTheme::kJesterGold);
            break;
        case PillIcon::playingCards:
            paintScreenIcon(painter, ScreenIcon::cardStack, icon, AppTheme::kJesterGold);
            break;
        case PillIcon::stars:
            paintScreenIcon(painter, ScreenIcon::sparkles, icon, AppTheme::kJesterGold);
            break;
        case PillIcon::person:
            paintScreenIcon(painter, ScreenIcon::person, icon, AppTheme::kJesterGold);
            break;
    }
    // What is left after the icon, the gap and the right padding. In a pill 109 wide the icon ends
    // at 36, so the label starts at 43 and is 50 wide, exactly what sizeHint measured.
    const QRectF label(icon.right() + s.gap, 0, box.width() - icon.right() - s.gap - s.padX,
                       box.height());
    DecorationPainter::paintText(painter, label, Qt::AlignLeft | Qt::AlignVCenter, text_,
                                 lettering(compact_), font());
}

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
    installBarAccessibility();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    addShadows(this, kStatusRadius);
}

void StatusLine::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    // The whole message, however little of it fits on the bar.
    setAccessibleName(text_);
    updateGeometry();
    update();
}

void StatusLine::setCompact(bool compact) {
    if (compact == compact_) return;
    compact_ = compact;
    updateGeometry();
    update();
}

// Computed from the current width at each call, so a resize needs no stored state. On the full
// table a bar 200 wide leaves 168 for the text; a bar narrower than its padding would give a
// negative width, hence the floor at 0.
QString StatusLine::shownText() const {
    const QFont font = lettering(compact_).font(this->font());
    const qreal room = width() - 2 * sizesFor(compact_).padX;
    return QFontMetricsF(font).elidedText(text_, Qt::ElideRight, std::max<qreal>(0, room));
}

// Asks for room for the whole message; the layout may grant less, and then shownText shortens it.
QSize StatusLine::sizeHint() const {
    const PillSizes& s = sizesFor(compact_);
    const QSizeF label = DecorationPainter::textSize(text_, lettering(compact_), font());
    return {ceiled(2 * s.padX + label.width()), ceiled(std::max(s.height, label.height() + 8))};
}

// Room for the ellipsis alone, so a long message cannot force the table wider. The height still
// follows the full text.
QSize StatusLine::minimumSizeHint() const {
    const PillSizes& s = sizesFor(compact_);
    const QSizeF ellipsis =
        DecorationPainter::textSize(QStringLiteral("…"), lettering(compact_), font());
    return {ceiled(2 * s.padX + ellipsis.width()), sizeHint().height()};
}

void StatusLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF box(rect());
    DecorationPainter::paintFillAndBorder(painter, box,
                                          AppTheme::brownBarDecoration(kStatusRadius));
    const qreal padX = sizesFor(compact_).padX;
    DecorationPainter::paintText(painter, box.adjusted(padX, 0, -padX, 0), Qt::AlignCenter,
                                 shownText(), lettering(compact_), font());
}

}  // namespace tavumo

/*
 * Gives widgets the theme's decorations and text styles, and lets plain widgets be read by a
 * screen reader. The panel and the label reserve their shadows' reach as contents margins and
 * paint into the rectangle that remains. makeReadable stores a role as a property, which
 * readableFactory looks up when Qt first asks for the widget's accessible interface.
 */
#include "screens/screen_style.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QScrollArea>
#include <QVariant>

#include <algorithm>
#include <cmath>

#include "theme/decoration_painter.h"

namespace tavumo {

QMargins visibleShadowReach(const QList<BoxShadow>& shadows) {
    // Two sigmas of the blur: what lies further out is too faint to see, and panels stacked
    // on a page stay close together.
    QMargins reach;
    for (const BoxShadow& s : shadows) {
        // For a blur of 10, sigma is 6.27 and the spread 13; an offset of 4 downwards then gives 9
        // above and 17 below. Starting from zero margins, the result is never negative, and an
        // empty list gives none.
        const qreal sigma = s.blurRadius > 0 ? 0.57735 * s.blurRadius + 0.5 : 0;
        const int spread = static_cast<int>(std::ceil(2 * sigma));
        const int dx = static_cast<int>(s.offset.x());
        const int dy = static_cast<int>(s.offset.y());
        reach.setLeft(std::max(reach.left(), spread - dx));
        reach.setRight(std::max(reach.right(), spread + dx));
        reach.setTop(std::max(reach.top(), spread - dy));
        reach.setBottom(std::max(reach.bottom(), spread + dy));
    }
    return reach;
}

DecoratedPanel::DecoratedPanel(const BoxDecoration& decoration, QWidget* parent)
    : QWidget(parent), decoration_(decoration) {
    setContentsMargins(visibleShadowReach(decoration_.shadows));
}

void DecoratedPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DecorationPainter::paintBox(painter, boxRect(), decoration_);
}

StyledLabel::StyledLabel(const QString& text, const TextStyle& style, QWidget* parent)
    : QLabel(text, parent), style_(style) {
    setTextFormat(Qt::PlainText);
    // QLabel measures its size hint with the widget's font, so the style's font must be set here
    // as well as used in painting.
    setFont(style_.font(font()));
    setContentsMargins(visibleShadowReach(style_.shadows));
}

void StyledLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    DecorationPainter::paintText(painter, contentsRect(), flags, text(), style_, font());
}

void makeTransparent(QScrollArea* area) {
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    // QScrollArea turns this fill on in setWidget, so the content must already be in place when
    // this runs.
    if (QWidget* content = area->widget()) content->setAutoFillBackground(false);
    area->setStyleSheet(QString());
    QPalette clear = area->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    area->setPalette(clear);
}

}  // namespace tavumo

namespace tavumo {
namespace {

constexpr const char* kReadRole = "tavumoReadRole";

QAccessibleInterface* readableFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return nullptr;
    const QVariant role = widget->property(kReadRole);
    // Returning null for a widget without the property leaves it to Qt's other factories.
    if (!role.isValid()) return nullptr;
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

void makeReadable(QWidget* widget, QAccessible::Role role) {
    // The static runs the lambda on the first call only, before any role is stored.
    static const bool installed = [] {
        QAccessible::installFactory(readableFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kReadRole, static_cast<int>(role));
    widget->setFocusPolicy(Qt::TabFocus);
}

}  // namespace tavumo

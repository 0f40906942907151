/*
 * Paints the card back inside the widget's rectangle and leaves the shadows around it to a
 * graphics effect, so each size change updates the widget and the effect together.
 */
#include "widgets/card_back_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include <algorithm>

#include "widgets/box_shadow_effect.h"
#include "widgets/card_painter.h"
#include "widgets/pixel_geometry.h"

namespace tavumo {
namespace {

// A face-down card is a named picture: nothing to press.
QAccessibleInterface* backAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(CardBackWidget::staticMetaObject.className())) {
        if (auto* back = qobject_cast<CardBackWidget*>(object)) {
            return new QAccessibleWidget(back, QAccessible::Graphic);
        }
    }
    // Null passes the object on to the other accessibility factories.
    return nullptr;
}

}  // namespace

CardBackWidget::CardBackWidget(QSizeF size, QWidget* parent)
    : QWidget(parent), size_(size), shadow_(new BoxShadowEffect(this)) {
    // The factory serves the whole process, so only the first card installs it.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(backAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("Face-down card"));
    // The widget now owns the effect; setting another would delete it and leave shadow_ dangling.
    setGraphicsEffect(shadow_);
    resize(pixelSize(size));
    shadow_->setDecoration(CardPainter::decorationFor(size, 0));
}

void CardBackWidget::setCardSize(QSizeF size) {
    if (size == size_) return;
    size_ = size;
    resize(pixelSize(size));
    // The corner radius follows the card's width, so the shadows need a new decoration.
    shadow_->setDecoration(CardPainter::decorationFor(size, 0));
    updateGeometry();
}

QSize CardBackWidget::sizeHint() const {
    return pixelSize(size_);
}

void CardBackWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // No shadows here: the effect draws them, and the widget would clip its own.
    CardPainter::paintBack(painter, QRectF(rect()), false);
}

}  // namespace tavumo

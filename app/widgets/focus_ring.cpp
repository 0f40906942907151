#include "widgets/focus_ring.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRegion>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "theme/app_theme.h"

namespace tavumo {
namespace {

QPointer<FocusRing> theRing;

constexpr const char* kRadiusProperty = "tavumoFocusRingRadius";
constexpr const char* kAreaProperty = "tavumoFocusRingArea";
// A card's corners, the ring's default for anything larger than a pill.
constexpr qreal kCardRadius = 5;
constexpr int kBand = FocusRing::kStroke + 2 * FocusRing::kOutline;
// The dark lines: near black with a little of the wood's warmth.
const QColor kShade = QColor::fromRgba(0xE6140E08);

// The part of the control the ring goes round, in the control's coordinates: all of it unless
// it says otherwise.
QRect areaOf(const QWidget* control) {
    const QVariant set = control->property(kAreaProperty);
    return set.isValid() ? set.toRect() : control->rect();
}

qreal cornerRadiusOf(const QWidget* control) {
    const QVariant set = control->property(kRadiusProperty);
    if (set.isValid()) return set.toReal();
    const QRect area = areaOf(control);
    const int side = std::min(area.width(), area.height());
    return side <= FocusRing::kPillHeight ? side / 2.0 : kCardRadius;
}

// The keys a player moves or acts with; a modifier alone, or a command with Ctrl or Alt, is not
// moving about the game.
bool movesOrActs(const QKeyEvent* key) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    const int k = key->key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return true;
    switch (k) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Escape:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
    }
}

// Only paints; the mask keeps it to its band, so nothing beneath the control's middle is ever
// painted again for it.
class RingOverlay : public QWidget {
public:
    explicit RingOverlay(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("focus-ring"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    void setRadius(qreal radius) { radius_ = radius; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        // Gold centred on a dark line two pixels wider: one dark pixel either side of it.
        const qreal half = kBand / 2.0;
        const QRectF path = QRectF(rect()).adjusted(half, half, -half, -half);
        const qreal radius = std::max<qreal>(0, radius_ - half);
        painter.setPen(QPen(kShade, kBand));
        painter.drawRoundedRect(path, radius, radius);
        painter.setPen(QPen(AppTheme::kHighlightGold, FocusRing::kStroke));
        painter.drawRoundedRect(path, radius, radius);
    }

private:
    qreal radius_ = 0;
};

// The band of a ring of this size: all of it but what lies inside the inner edge, taken out as
// a cross of two rectangles that stays clear of the rounded corners.
QRegion bandOf(QSize size, qreal outerRadius) {
    const QRect inner = QRect(QPoint(), size).adjusted(kBand, kBand, -kBand, -kBand);
    const int r = static_cast<int>(std::ceil(std::max<qreal>(0, outerRadius - kBand)));
    QRegion band(QRect(QPoint(), size));
    band -= QRegion(inner.adjusted(r, 0, -r, 0));
    band -= QRegion(inner.adjusted(0, r, 0, -r));
    return band;
}

}  // namespace

FocusRing& FocusRing::install(QApplication& app) {
    if (!theRing) theRing = new FocusRing(app);
    return *theRing;
}

FocusRing* FocusRing::instance() {
    return theRing.data();
}

FocusRing::FocusRing(QApplication& app) : QObject(&app) {
    app.installEventFilter(this);
    connect(&app, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { follow(now); });
    follow(QApplication::focusWidget());
}

void FocusRing::setCornerRadius(QWidget* control, qreal radius) {
    control->setProperty(kRadiusProperty, radius);
}

void FocusRing::setRingArea(QWidget* control, const QRect& area) {
    if (control->property(kAreaProperty).toRect() == area) return;
    control->setProperty(kAreaProperty, area);
    if (theRing && theRing->target_ == control) theRing->place();
}

void FocusRing::setKeyboardMode(bool on) {
    if (keyboardMode_ == on) return;
    keyboardMode_ = on;
    place();
}

bool FocusRing::isShowing() const {
    return overlay_ && overlay_->isVisible();
}

QWidget* FocusRing::target() const {
    return target_.data();
}

QRect FocusRing::ringRect() const {
    return isShowing() ? overlay_->geometry() : QRect();
}

void FocusRing::followKeys() {
    followPending_ = false;
    // The keys go to the control their window holds in focus. Without a window manager the
    // window system may never activate the game's window, and Qt then moves that focus without
    // telling anyone: the ring goes where the keys went all the same.
    QWidget* focus = keyWindow_ ? keyWindow_->focusWidget() : QApplication::focusWidget();
    keyWindow_ = nullptr;
    if (focus != target_) follow(focus);
}

void FocusRing::follow(QWidget* focus) {
    target_ = focus;
    place();
}

bool FocusRing::holdsTarget(const QObject* object) const {
    for (const QWidget* w = target_; w; w = w->parentWidget()) {
        if (w == object) return true;
        if (w->isWindow()) break;
    }
    return false;
}

void FocusRing::place() {
    QWidget* control = target_;
    // A page or a window that holds the focus for its keys is no control to ring.
    if (!keyboardMode_ || control == nullptr || control->isWindow() || !control->isVisible() ||
        control->focusPolicy() == Qt::NoFocus) {
        if (overlay_) overlay_->hide();
        return;
    }
    QWidget* window = control->window();
    if (!overlay_) {
        overlay_ = new RingOverlay(window);
    } else if (overlay_->parentWidget() != window) {
        overlay_->setParent(window);
    }

    const QRect area = areaOf(control);
    const QRect box(control->mapTo(window, area.topLeft()), area.size());
    const QRect ring = box.adjusted(-kReach, -kReach, kReach, kReach);
    const qreal radius = cornerRadiusOf(control) + kReach;
    // Where a scrolling area cuts the control off, it cuts the ring off too.
    QRegion shown(window->rect());
    for (QWidget* w = control->parentWidget(); w && w != window; w = w->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
        if (area && area->viewport() == w) shown &= QRect(w->mapTo(window, QPoint()), w->size());
    }
    const QRegion band = bandOf(ring.size(), radius) & shown.translated(-ring.topLeft());
    if (band.isEmpty()) {
        overlay_->hide();
        return;
    }
    auto* overlay = static_cast<RingOverlay*>(overlay_.data());
    overlay->setRadius(radius);
    overlay->setGeometry(ring);
    overlay->setMask(band);
    overlay->raise();
    overlay->show();
    overlay->update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            if (!movesOrActs(static_cast<QKeyEvent*>(event))) break;
            setKeyboardMode(true);
            // Once the key has done its work, wherever that left the focus.
            if (watched->isWidgetType()) keyWindow_ = static_cast<QWidget*>(watched)->window();
            if (!followPending_) {
                followPending_ = true;
                QMetaObject::invokeMethod(this, &FocusRing::followKeys, Qt::QueuedConnection);
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            setKeyboardMode(false);
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
            if (keyboardMode_ && watched != overlay_ && holdsTarget(watched)) place();
            break;
        case QEvent::ZOrderChange:
        case QEvent::ChildAdded: {
            // Whatever comes to lie over the ring in its window, the ring goes back on top; once
            // the change is done, not in the middle of it.
            if (!isShowing() || watched == overlay_ || !watched->isWidgetType()) break;
            const QObject* window = overlay_->parent();
            bool sibling = false;
            if (event->type() == QEvent::ChildAdded) {
                const QObject* child = static_cast<QChildEvent*>(event)->child();
                sibling = watched == window && child != overlay_ && child->isWidgetType();
            } else {
                sibling = watched->parent() == window;
            }
            if (sibling) {
                QMetaObject::invokeMethod(overlay_, &QWidget::raise, Qt::QueuedConnection);
            }
            break;
        }
        default:
            break;
    }
    return false;
}

}  // namespace tavumo

#include "landscape_viewport.h"

#include <QEvent>
#include <QResizeEvent>

namespace tavumo {

LandscapeViewport::LandscapeViewport(QWidget* child, QWidget* parent)
    : QWidget(parent), child_(child) {
    Q_ASSERT(child_ != nullptr);
    setObjectName(QStringLiteral("landscape-viewport"));
    child_->setParent(this);
    fitChild();
}

QSize LandscapeViewport::sizeHint() const {
    return child_->sizeHint();
}

// The viewport never forces a size on the window: a page too big for it scrolls itself.
QSize LandscapeViewport::minimumSizeHint() const {
    return {0, 0};
}

void LandscapeViewport::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitChild();
}

bool LandscapeViewport::event(QEvent* event) {
    // A new screen (another DPI) or a new default font changes the metrics the pages lay
    // themselves out by, without any change of size.
    switch (event->type()) {
        case QEvent::ScreenChangeInternal:
        case QEvent::ApplicationFontChange:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            fitChild();
            child_->updateGeometry();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void LandscapeViewport::fitChild() {
    child_->setGeometry(rect());
}

}  // namespace tavumo

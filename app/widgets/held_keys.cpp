/*
 * An application-wide event filter swallows auto-repeated key events unless repeats() lists the
 * key, and passes everything else on.
 */
#include "widgets/held_keys.h"

#include <QApplication>
#include <QKeyEvent>

namespace tavumo {

HeldKeys& HeldKeys::install(QApplication& app) {
    // Being a direct child of the application is the record that the filter exists, so repeated
    // calls install it once and Qt deletes it with the application.
    auto* filter = app.findChild<HeldKeys*>(QString(), Qt::FindDirectChildrenOnly);
    if (filter == nullptr) {
        filter = new HeldKeys(&app);
        app.installEventFilter(filter);
    }
    return *filter;
}

bool HeldKeys::repeats(int key) {
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
    }
}

bool HeldKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Qt sends ShortcutOverride ahead of a key press, so its repeats are dropped too. These three
    // types carry a QKeyEvent, which the cast below relies on.
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease ||
        type == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The repeat is dropped before any widget sees it; the first press and the final
        // release still arrive.
        if (key->isAutoRepeat() && !repeats(key->key())) return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tavumo

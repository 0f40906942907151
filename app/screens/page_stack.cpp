#include "screens/page_stack.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace tavumo {
namespace {

// The stack is only the pages' holder. Qt offers it to screen readers as a "layered pane",
// which Orca names aloud, unnamed, on its way to every control the focus comes to from outside
// the page (the game's start, a dialog closing); as a plain container it is passed over.
QAccessibleInterface* pageStackAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(PageStack::staticMetaObject.className())) {
        if (auto* stack = qobject_cast<PageStack*>(object)) {
            return new QAccessibleWidget(stack, QAccessible::Client);
        }
    }
    return nullptr;
}

}  // namespace

PageStack::PageStack(QWidget* parent) : QStackedWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(pageStackAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("page-stack"));
}

void PageStack::push(QWidget* page) {
    if (page == nullptr) return;
    setCurrentIndex(addWidget(page));
    page->setFocus(Qt::OtherFocusReason);
    Q_EMIT pageChanged(page);
}

void PageStack::pop() {
    if (count() <= 1) return;
    QWidget* page = widget(count() - 1);
    removeWidget(page);
    // Later, not now: the page may be inside one of its own handlers (its back button).
    page->hide();
    page->deleteLater();
    setCurrentIndex(count() - 1);
    Q_EMIT pageChanged(currentWidget());
}

PageStack* PageStack::of(const QWidget* widget) {
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* stack = qobject_cast<PageStack*>(w)) return stack;
    }
    return nullptr;
}

}  // namespace tavumo

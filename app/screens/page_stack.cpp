#include "screens/page_stack.h"

namespace tavumo {

PageStack::PageStack(QWidget* parent) : QStackedWidget(parent) {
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

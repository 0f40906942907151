#pragma once

// The navigation of the game: a stack of pages, the main menu at the bottom. Only the top page
// is shown; popping a page deletes it, so everything it listened to ends with it, and the page
// underneath comes back exactly as it was left.

#include <QStackedWidget>

namespace tavumo {

class PageStack : public QStackedWidget {
    Q_OBJECT

public:
    explicit PageStack(QWidget* parent = nullptr);

    // Shows the page on top of the current one; the stack takes it over.
    void push(QWidget* page);
    // Closes the top page and shows the one beneath it. The root page is never popped: there
    // is nothing to return to.
    void pop();
    int depth() const { return count(); }
    QWidget* top() const { return currentWidget(); }

    // The stack that shows this widget, or none: how a page closes itself.
    static PageStack* of(const QWidget* widget);

Q_SIGNALS:
    void pageChanged(QWidget* page);
};

}  // namespace tavumo

#pragma once

// The frame around every page and dialog of the game. It gives its one child the whole space
// it gets and lays it out again on every change of the window: no fixed design size, no
// scaling, no letterboxing. Each screen adapts to the space by itself (the menu by its
// breakpoints, the table by its own layout).

#include <QWidget>

namespace tavumo {

class LandscapeViewport : public QWidget {
    Q_OBJECT

public:
    // The viewport takes the child over; there is always one.
    explicit LandscapeViewport(QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void fitChild();

    QWidget* child_;
};

}  // namespace tavumo

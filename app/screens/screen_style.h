#pragma once

// How the screens put the theme's looks on widgets: a panel drawn with a box decoration, a
// label drawn in a text style. Both keep room inside themselves for their shadows, so their
// content is laid out inside the box and nothing is cut off by the layout around them.

#include <QAccessible>
#include <QLabel>
#include <QMargins>
#include <QWidget>

#include "theme/box_decoration.h"
#include "theme/text_style.h"

class QScrollArea;

namespace tavumo {

// How far the shadows reach beyond a box on each side, as far as they can still be seen.
QMargins visibleShadowReach(const QList<BoxShadow>& shadows);

// A box drawn with a decoration; its shadows get room inside the widget, so its content is
// laid out inside the box.
class DecoratedPanel : public QWidget {
    Q_OBJECT

public:
    explicit DecoratedPanel(const BoxDecoration& decoration, QWidget* parent = nullptr);
    const BoxDecoration& decoration() const { return decoration_; }
    // The box itself, without the room for its shadows.
    QRect boxRect() const { return contentsRect(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BoxDecoration decoration_;
};

// A label in one of the game's text styles. It is a QLabel, so it is announced by its text.
class StyledLabel : public QLabel {
    Q_OBJECT

public:
    StyledLabel(const QString& text, const TextStyle& style, QWidget* parent = nullptr);
    const TextStyle& style() const { return style_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextStyle style_;
};

// Lets the page behind a scroll area show through it.
void makeTransparent(QScrollArea* area);

// A piece of a page the keyboard reaches only so that it is read: Tab stops on it (a click does
// not), and a screen reader reads its accessible name, then its description, in `role` (a
// heading, a text), never as a container. Call it before the widget's first accessible event
// (a label's first text), which fixes how it is read.
void makeReadable(QWidget* widget, QAccessible::Role role);

}  // namespace tavumo

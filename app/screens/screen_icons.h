#pragma once

// The small line icons of the menu, the rules and the result panel, drawn in code so that they
// need no image files and stay sharp at every size. Each is designed in a 24 by 24 box and
// scaled to the rectangle it is given.

#include <QColor>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace tavumo {

enum class ScreenIcon {
    cardStack,     // two cards, one behind the other (outline)
    sparkles,      // one large and two small four-pointed stars
    arrowForward,  // an arrow pointing right
    arrowBack,     // an arrow pointing left
    wifiOff,       // wireless waves, crossed out
    person,        // head and shoulders (outline)
    trophy,        // a cup with handles on a foot (outline)
    flag,          // a flag on its pole
    shield,        // a shield (outline)
    help,          // a question mark in a circle
    scissors,      // open scissors: the cut
    addCard,       // a card with a plus: the draw
    pause,         // two upright bars
};

void paintScreenIcon(QPainter& painter, ScreenIcon icon, const QRectF& box, const QColor& color);

// One icon as a widget of its own: decoration only, so it has no accessible name and takes no
// input.
class IconView : public QWidget {
    Q_OBJECT

public:
    IconView(ScreenIcon icon, int size, const QColor& color, QWidget* parent = nullptr);

    ScreenIcon icon() const { return icon_; }
    void setIcon(ScreenIcon icon);
    void setIconSize(int size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScreenIcon icon_;
    QColor color_;
};

}  // namespace tavumo

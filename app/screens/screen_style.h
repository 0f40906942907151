#pragma once

// The looks the menu, rules and result screens are built from: beveled panels and pills, gold
// lettering with soft shadows, the wooden background. Screens ask for them here by name and
// size and never assemble colours themselves.

#include <QColor>
#include <QGradientStops>
#include <QLabel>
#include <QPointF>
#include <QStringList>
#include <QWidget>

#include <vector>

class QPainter;
class QScrollArea;

namespace tavumo {

struct Shadow {
    QColor color;
    QPointF offset;
    qreal blur = 0;
};

// Colour, size, weight and shadows of a piece of lettering; the family is the surrounding one.
struct TextLook {
    QColor color;
    qreal size = 14;
    int weight = 900;  // black
    std::vector<Shadow> shadows;

    static TextLook pill(qreal size);
    static TextLook title(qreal size);
    static TextLook button(qreal size);
    TextLook withColor(const QColor& c) const;

    QFont font(QFont base) const;
};

// Fill, border and shadows of a rounded box.
struct Decoration {
    QGradientStops verticalGradient;
    QColor border;
    qreal borderWidth = 0;
    qreal radius = 0;
    std::vector<Shadow> shadows;

    static Decoration brownBar(qreal radius);
    static Decoration redButton(qreal radius);
    static Decoration goldButton(qreal radius);

    // How far the shadows reach beyond the box on each side.
    QMargins shadowReach() const;
    void paint(QPainter& painter, const QRectF& box) const;
};

// Paints a text and its soft shadows, blurred the way the decorations blur theirs.
void paintLetteringShadows(QPainter& painter, const QRectF& box, int flags, const QString& text,
                           const QFont& font, const std::vector<Shadow>& shadows);

// A box drawn with a decoration; its shadows get room inside the widget, so its content is
// laid out inside the box.
class DecoratedPanel : public QWidget {
    Q_OBJECT

public:
    explicit DecoratedPanel(const Decoration& decoration, QWidget* parent = nullptr);
    const Decoration& decoration() const { return decoration_; }
    // The box itself, without the room for its shadows.
    QRect boxRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Decoration decoration_;
};

// A label in one of the game's text looks. It is a QLabel, so it is announced by its text.
class StyledLabel : public QLabel {
    Q_OBJECT

public:
    StyledLabel(const QString& text, const TextLook& look, QWidget* parent = nullptr);
    const TextLook& look() const { return look_; }
    void setLook(const TextLook& look);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextLook look_;
};

// The wooden table top behind a page's content.
class WoodBackground : public QWidget {
    Q_OBJECT

public:
    explicit WoodBackground(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Whether the widget should show its focus ring: it has the focus and the player has been
// moving it with the keyboard.
bool showsFocus(const QWidget* widget);

// The game's family names ("ComicNeue", "CardSymbols", "Roboto"), each followed by the faces
// registered for it: Qt 6.4 looks up no substitutes for a list of families.
QStringList familiesWithFaces(const QStringList& names);

// Lets the page behind a scroll area show through it.
void makeTransparent(QScrollArea* area);

}  // namespace tavumo

#pragma once

// The gold ring around the control the keyboard is on. One ring serves the whole game: it
// follows the application's focus from control to control, and from the game's window into a
// dialog and back, and lies just outside the control over whatever it sits on (felt, wood, a
// dark pill, a cream card): a gold band between two thin dark lines reads on all of them.
//
// It shows only once the player uses the keyboard to move or act (Tab, the arrows, Enter,
// Space, Escape, a letter or a digit), and goes away at the next mouse press or touch: a control
// that was clicked needs no ring to be found. A page that holds the focus for its own keys but
// is no control itself (the rules page, the table) gets no ring.
//
// It never takes the mouse or the focus, and costs nothing while nothing moves: no timers; it
// is placed again only when the control, or something it sits in, moves, resizes, shows or
// hides, and it repaints only the band it covers.

#include <QObject>
#include <QPointer>
#include <QRect>

class QApplication;
class QWidget;

namespace tavumo {

class FocusRing : public QObject {
    Q_OBJECT

public:
    static constexpr int kGap = 2;      // between the control's edge and the ring
    static constexpr int kStroke = 3;   // the gold band
    static constexpr int kOutline = 1;  // the dark line on either side of it
    // From the control's edge to the ring's outer edge.
    static constexpr int kReach = kGap + kStroke + 2 * kOutline;

    // The ring of the application, made on the first call; later calls return the same ring.
    static FocusRing& install(QApplication& app);
    // The installed ring, or none.
    static FocusRing* instance();

    // A control no higher than this is a pill or a circle and the ring rounds its ends; a larger
    // one is a card with slightly rounded corners unless it says otherwise.
    static constexpr int kPillHeight = 56;
    // The corner radius of a larger control with other corners (a mode card).
    static void setCornerRadius(QWidget* control, qreal radius);
    // The part of a control the ring goes round, in its own coordinates, when that is not the
    // whole control (a pile whose cards lie in the middle of a larger widget).
    static void setRingArea(QWidget* control, const QRect& area);

    bool isKeyboardMode() const { return keyboardMode_; }
    // Switches between the keyboard's ring and the mouse's nothing, as a key or a press does.
    void setKeyboardMode(bool on);

    // Whether the ring is on screen, and around which control.
    bool isShowing() const;
    QWidget* target() const;
    // The ring's outer bounds in the coordinates of the target's window; empty while it is not
    // showing.
    QRect ringRect() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusRing(QApplication& app);
    void follow(QWidget* focus);
    void followKeys();
    void place();
    bool holdsTarget(const QObject* object) const;

    bool keyboardMode_ = false;
    QPointer<QWidget> target_;
    // The window the last key went to, and whether a look at its focus is on its way.
    QPointer<QWidget> keyWindow_;
    bool followPending_ = false;
    QPointer<QWidget> overlay_;
};

}  // namespace tavumo

#pragma once

// The few looks that make the game recognisable: warm gold lettering with a drop shadow,
// beveled pills and buttons with a glossy gradient, a dark green-grey panel, the ivory card,
// the green felt in its wooden rim and the dark vignette over wood. Screens never build these
// themselves; they ask here, sometimes with a size or a corner radius. Every member returns a
// new value; nothing is cached or shared.

#include <QColor>

#include "theme/box_decoration.h"
#include "theme/text_style.h"

namespace tavumo {

class AppTheme {
public:
    AppTheme() = delete;

    // Lettering on pills and panels: headings, score labels, the table's bars and dialogs.
    static TextStyle pillTextStyle(qreal size);
    // Looks cut into the wood: light edge up-left, dark edge down-right.
    static TextStyle engravedTextStyle(qreal size);
    // The large glowing gold display face, size 48; callers replace the size.
    static TextStyle titleTextStyle();
    // The label face of GameButton, size 22; the button uses it at 14.
    static TextStyle buttonTextStyle();

    static BoxDecoration redButtonDecoration(qreal radius);
    static BoxDecoration goldButtonDecoration(qreal radius);
    // Panels and pills: result panel, rules sections, the "BACK" pill, the table's bars.
    static BoxDecoration brownBarDecoration(qreal radius);
    // The ivory card with corner radius 5; a selected card has the gold border and glow.
    static BoxDecoration cardDecoration(bool selected);
    // Darkens the edges of the wood.
    static BoxDecoration vignetteDecoration();
    // The felt table of the table screen in its dark wooden rim.
    static BoxDecoration playAreaDecoration();

    // The gold of the title lettering and of the jester.
    static const QColor kGold;        // #FFFFD45E
    static const QColor kAccentGold;  // #FFE9C66B: icons of the menu and the sound toggle
    static const QColor kJesterGold;  // #FFF4C854
    static const QColor kOffWhite;    // #FFFFFAEF
    // The light gold of a selected card's border and glow, and of the keyboard's focus ring.
    static const QColor kHighlightGold;  // #FFFFE28A

private:
    // The shared shape of every pill and button.
    static BoxDecoration beveledDecoration(const QColor& border, const QColor& glow,
                                           const QList<QColor>& gradient, qreal radius);
};

}  // namespace tavumo

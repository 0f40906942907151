#include "theme/text_style.h"

#include "services/game_fonts.h"

#include <algorithm>

namespace tavumo {

QFont TextStyle::font(const QFont& base) const {
    QFont result = base;
    if (!family.isEmpty()) result.setFamilies(GameFonts::withFaces({family}));
    // Sizes are logical pixels, as everywhere in the game.
    result.setPixelSize(std::max(1, qRound(size)));
    result.setWeight(static_cast<QFont::Weight>(weight));
    result.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return result;
}

}  // namespace tavumo

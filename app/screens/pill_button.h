#pragma once

// A beveled pill pressed as one piece: an optional gold icon and a label on one of the game's
// decorations. It sinks 2 pixels while held and acts on release only, like every button of
// the game. The rules page's "BACK" pill is one; so are the result panel's two buttons.

#include "screens/screen_icons.h"
#include "screens/screen_style.h"

#include <QAbstractButton>

#include <optional>

namespace tavumo {

class PillButton : public QAbstractButton {
    Q_OBJECT

public:
    // The dark "BACK"-style pill: brown bar, gold icon, pill lettering.
    PillButton(const QString& label, ScreenIcon icon, QWidget* parent = nullptr);
    // A glossy red or gold button with light lettering and no icon.
    static PillButton* gameButton(const QString& label, bool gold, QWidget* parent = nullptr);

    const Decoration& decoration() const { return decoration_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PillButton(const QString& label, std::optional<ScreenIcon> icon, const Decoration& decoration,
               const TextLook& look, QSize padding, QWidget* parent);

    std::optional<ScreenIcon> icon_;
    Decoration decoration_;
    TextLook look_;
    QSize padding_;
};

}  // namespace tavumo

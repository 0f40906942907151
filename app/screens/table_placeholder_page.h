#pragma once

// Stands where the table of a mode will be: the page a mode card opens, until the table
// itself exists. It names its mode and offers the way back to the menu ("BACK", or Escape).

#include "models/game_state.h"

#include <QWidget>

namespace tavumo {

class PillButton;

class TablePlaceholderPage : public QWidget {
    Q_OBJECT

public:
    explicit TablePlaceholderPage(GameMode mode, QWidget* parent = nullptr);

    GameMode mode() const { return mode_; }
    PillButton* backButton() const { return back_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void leave();

    GameMode mode_;
    PillButton* back_;
};

// The page a mode card opens for its mode.
QWidget* createTablePage(GameMode mode);

}  // namespace tavumo

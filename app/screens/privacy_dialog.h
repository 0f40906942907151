#pragma once

// The short privacy note of the main menu: a game dialog with one "CLOSE" button. A tap
// anywhere outside it closes it as well, and the page behind it is dimmed while it is open.
// It is drawn in the application's standard dialog look, not in the menu's own style.

#include "screens/game_dialog.h"

class QPushButton;

namespace tavumo {

class PrivacyDialog : public GameDialog {
    Q_OBJECT

public:
    explicit PrivacyDialog(QWidget* parent = nullptr);

    QPushButton* closeButton() const { return close_; }

private:
    QPushButton* close_;
};

}  // namespace tavumo

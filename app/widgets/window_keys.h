#pragma once

// The keys a desktop player tries first on any window: F11 puts the game's window in full screen
// and back, Ctrl+Q closes it exactly as the window's close button does (an open dialog closes
// with it, and the game ends). They act from every page and whatever has the keyboard's focus, a
// dialog's button included; a held key acts once.

class QWidget;

namespace tavumo {

// The keys on `root`, for the window it lies in; they live as long as `root`.
void addWindowKeys(QWidget* root);

}  // namespace tavumo

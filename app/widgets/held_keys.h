#pragma once

// A held key acts once. The window system repeats a key that is held down; left alone, the
// repeat of the Enter that opened a dialog would press the dialog's default button, and a held
// Escape would open the pause and resume at once. The game answers only the first press of a
// key, wherever it lands (the table, a dialog, the result panel, the menu); only the keys that
// move (the arrows, Tab, Page Up and Down, Home and End) walk on while held.

#include <QObject>

class QApplication;
class QKeyEvent;

namespace tavumo {

class HeldKeys : public QObject {
    Q_OBJECT

public:
    // The filter of the application, made on the first call; later calls return the same one.
    static HeldKeys& install(QApplication& app);

    // Whether a repeat of this key is answered.
    static bool repeats(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit HeldKeys(QObject* parent) : QObject(parent) {}
};

}  // namespace tavumo

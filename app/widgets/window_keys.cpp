#include "widgets/window_keys.h"

#include <QShortcut>
#include <QWidget>

namespace tavumo {

void addWindowKeys(QWidget* root) {
    // On the window, wherever its focus is: a dialog of the game lies inside the same window.
    auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), root);
    fullScreen->setContext(Qt::WindowShortcut);
    // Held, the key would switch back and forth with every repeat.
    fullScreen->setAutoRepeat(false);
    QObject::connect(fullScreen, &QShortcut::activated, root, [root] {
        QWidget* window = root->window();
        window->setWindowState(window->windowState() ^ Qt::WindowFullScreen);
    });

    // Ctrl+Q on every platform: the player's hand knows it from the desktop, whatever the
    // platform's own quit key is.
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), root);
    quit->setContext(Qt::WindowShortcut);
    quit->setAutoRepeat(false);
    // The same request as the window's close button, down the same path: whatever answers a
    // close (a dialog that closes with the window, the end of the game) answers this too.
    QObject::connect(quit, &QShortcut::activated, root, [root] { root->window()->close(); });
}

}  // namespace tavumo

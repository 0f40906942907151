#include "game_window.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QExposeEvent>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "native_platform.h"
#include "window_fit.h"

namespace tavumo::host {

namespace {

// A plain top-level widget would be announced as a filler; the game's window is a window.
QAccessibleInterface* accessibleGameWindow(const QString&, QObject* object) {
    if (auto* window = dynamic_cast<GameWindow*>(object)) {
        return new QAccessibleWidget(window, QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

const QString GameWindow::kTitle = QStringLiteral("TAVUMO \u2014 Ugandan Zimoka");

GameWindow::GameWindow() {
    static const bool accessibleAsWindow =
        (QAccessible::installFactory(accessibleGameWindow), true);
    Q_UNUSED(accessibleAsWindow);
    setWindowTitle(kTitle);
    setMinimumSize(kMinimumWindowSize);
    // Logical pixels: Qt scales them by the screen's pixel ratio, once.
    const QRect content = openingGeometry(screen()->availableGeometry());
#ifdef Q_OS_WIN
    // Windows places a window by its frame, whose size the system knows: the frame goes where
    // the room kept for it begins, (10, 10) on a screen with room for the whole window.
    resize(content.size());
    move(content.topLeft() - QPoint(kFrameRoom.left(), kFrameRoom.top()));
#else
    setGeometry(content);
#endif
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The native window exists from here on, still hidden, so its title bar can be themed
    // before it first appears.
    applyTheme(static_cast<std::uintptr_t>(winId()));
#ifdef Q_OS_WIN
    QCoreApplication::instance()->installNativeEventFilter(this);
#endif
}

GameWindow::~GameWindow() {
#ifdef Q_OS_WIN
    QCoreApplication::instance()->removeNativeEventFilter(this);
#endif
}

void GameWindow::embed(QWidget* root) {
    layout()->addWidget(root);
}

void GameWindow::setOnFirstFrame(std::function<void()> callback) {
    onFirstFrame_ = std::move(callback);
    windowHandle()->installEventFilter(this);
}

void GameWindow::showWhenReady() {
    // Every widget polished and every layout settled at the window's size before it is shown:
    // Qt paints a widget window synchronously when it is first exposed, so the frame the player
    // then sees is complete from the start, and it is painted once (rendering the hidden window
    // beforehand would paint the whole menu twice).
    ensurePolished();
    if (layout() != nullptr) layout()->activate();
    show();
}

bool GameWindow::eventFilter(QObject* watched, QEvent* event) {
    // The window paints and flushes its first frame while handling the expose event; the queued
    // call runs once that is done.
    if (event->type() == QEvent::Expose && windowHandle()->isExposed() && onFirstFrame_) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, std::exchange(onFirstFrame_, {}));
    }
    return QWidget::eventFilter(watched, event);
}

bool GameWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) {
    Q_UNUSED(result);
    if (eventType == "windows_generic_MSG" && isThemeChangeMessage(message)) {
        applyTheme(static_cast<std::uintptr_t>(winId()));
    }
    return false;
}

}  // namespace tavumo::host

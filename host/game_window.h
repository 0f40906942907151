#pragma once

// The game's top-level window. It is created hidden, receives the game's root widget as its only
// content and appears only once that content is complete, so the player never sees an empty or
// half-laid-out window. It opens inside the free area of its screen, at any scale (window_fit.h),
// and cannot be made smaller than the least every page of the game needs. On Windows its title
// bar follows the user's light or dark setting, also when the setting changes while the game
// runs.

#include <QAbstractNativeEventFilter>
#include <QString>
#include <QWidget>

#include <functional>

#include "app_entry.h"

namespace tavumo::host {

class GameWindow : public QWidget, private QAbstractNativeEventFilter {
public:
    static const QString kTitle;  // "TAVUMO — Ugandan Zimoka"

    GameWindow();
    ~GameWindow() override;

    // The game's root widget fills the window from now on; the window owns it.
    void embed(QWidget* root);

    // Runs once, right after the first frame has been drawn on screen.
    void setOnFirstFrame(std::function<void()> callback);

    // Completes the content (styles, layout and one rendered frame) while hidden, then shows the
    // window.
    void showWhenReady();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    std::function<void()> onFirstFrame_;
};

}  // namespace tavumo::host

#pragma once

// The root of the game's UI: the application-wide look (title, dark gold-seeded palette for the
// standard controls, the game's default font, the deep green page background, the locale, the
// keyboard's focus ring, the window's keys F11 and Ctrl+Q) and the page stack with the main menu
// at its root, all inside one LandscapeViewport.
//
// The artwork and the sound service are expected to be ready when it is created: the library's
// entry decodes the cards and initialises the audio first, then makes a TavumoApp.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

namespace tavumo {

class LandscapeViewport;
class MainMenuScreen;
class PageStack;

class TavumoApp : public QWidget {
    Q_OBJECT

public:
    explicit TavumoApp(QWidget* parent = nullptr);

    static const QColor kPageBackground;  // deep green #FF132B28

    // The palette of the standard controls (dialogs, text buttons, tooltips): the gold scheme's.
    // The game's own views carry their colours themselves.
    static QPalette darkPalette();
    // "ComicNeue", falling back to "CardSymbols" for the suit symbols and then to "Roboto".
    static QFont defaultFont();

    PageStack* pages() const { return pages_; }
    LandscapeViewport* viewport() const { return viewport_; }
    MainMenuScreen* menu() const { return menu_; }

    QSize sizeHint() const override { return {1280, 720}; }

private:
    static void applyApplicationTheme();

    PageStack* pages_;
    MainMenuScreen* menu_;
    LandscapeViewport* viewport_;
};

}  // namespace tavumo

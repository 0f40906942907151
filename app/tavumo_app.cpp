#include "tavumo_app.h"

#include "landscape_viewport.h"
#include "screens/main_menu_screen.h"
#include "screens/page_stack.h"
#include "services/game_fonts.h"
#include "theme/color_scheme.h"
#include "widgets/focus_ring.h"
#include "widgets/held_keys.h"
#include "widgets/window_keys.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>

namespace tavumo {

const QColor TavumoApp::kPageBackground = QColor::fromRgba(0xFF132B28);

QPalette TavumoApp::darkPalette() {
    return ColorScheme::gold().palette();
}

QFont TavumoApp::defaultFont() {
    QFont font;
    font.setFamilies(GameFonts::withFaces(
        {GameFonts::kDefaultFamily, GameFonts::kSymbolFamily, GameFonts::kPlainFamily}));
    font.setPixelSize(14);
    return font;
}

void TavumoApp::applyApplicationTheme() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Fusion draws the standard controls from the palette on every platform.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
    }
    QApplication::setPalette(darkPalette());
    QApplication::setFont(defaultFont());
    // One ring shows the keyboard's place in every window of the game, dialogs included.
    FocusRing::install(*qApp);
    HeldKeys::install(*qApp);
}

namespace {

// TAVUMO_SEED, read once as the game starts: the same deals and computer choices on every run,
// to play a round again card for card (a bug report, a test through the accessibility bus).
std::optional<std::uint64_t> seedFromEnvironment() {
    bool ok = false;
    const qulonglong seed = qEnvironmentVariable("TAVUMO_SEED").toULongLong(&ok);
    if (!ok) return std::nullopt;
    return seed;
}

}  // namespace

TavumoApp::TavumoApp(QWidget* parent) : QWidget(parent) {
    applyApplicationTheme();
    setObjectName(QStringLiteral("tavumo-app"));
    // The game's own title. The caption of the window is the host's: an application-wide
    // display name would be appended to it by the window system.
    setWindowTitle(QStringLiteral("TAVUMO"));

    QPalette background = palette();
    background.setColor(QPalette::Window, kPageBackground);
    setPalette(background);
    setAutoFillBackground(true);

    pages_ = new PageStack;
    menu_ = new MainMenuScreen;
    menu_->setTableSeed(seedFromEnvironment());
    pages_->push(menu_);
    viewport_ = new LandscapeViewport(pages_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(viewport_);

    // F11 and Ctrl+Q, on whatever page shows.
    addWindowKeys(this);
}

}  // namespace tavumo

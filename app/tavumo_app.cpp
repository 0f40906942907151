#include "tavumo_app.h"

#include "landscape_viewport.h"
#include "screens/main_menu_screen.h"
#include "screens/page_stack.h"
#include "services/game_fonts.h"
#include "widgets/focus_ring.h"
#include "widgets/held_keys.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>

namespace tavumo {

const QColor TavumoApp::kSeedColor = QColor::fromRgba(0xFFD4A843);
const QColor TavumoApp::kPageBackground = QColor::fromRgba(0xFF132B28);

namespace {

// Tones of the gold seed's hue for a dark scheme: light gold on dark warm greys, as a
// tonal palette derived from the seed would give them.
struct DarkScheme {
    QColor primary = QColor::fromRgb(0xEC, 0xC2, 0x48);
    QColor onPrimary = QColor::fromRgb(0x3E, 0x2E, 0x00);
    QColor primaryContainer = QColor::fromRgb(0x59, 0x44, 0x00);
    QColor surface = QColor::fromRgb(0x17, 0x13, 0x0B);
    QColor surfaceContainer = QColor::fromRgb(0x23, 0x1F, 0x17);
    QColor surfaceContainerHigh = QColor::fromRgb(0x2E, 0x29, 0x20);
    QColor surfaceContainerHighest = QColor::fromRgb(0x39, 0x34, 0x2B);
    QColor onSurface = QColor::fromRgb(0xEB, 0xE1, 0xD1);
    QColor onSurfaceVariant = QColor::fromRgb(0xD2, 0xC5, 0xB0);
    QColor outline = QColor::fromRgb(0x9B, 0x8F, 0x7C);
    QColor inverseSurface = QColor::fromRgb(0xEB, 0xE1, 0xD1);
    QColor onInverseSurface = QColor::fromRgb(0x35, 0x30, 0x27);
};

QColor atOpacity(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

}  // namespace

QPalette TavumoApp::darkPalette() {
    const DarkScheme s;
    QPalette p;
    p.setColor(QPalette::Window, s.surfaceContainerHigh);  // dialogs
    p.setColor(QPalette::WindowText, s.onSurface);
    p.setColor(QPalette::Base, s.surfaceContainer);
    p.setColor(QPalette::AlternateBase, s.surfaceContainerHighest);
    p.setColor(QPalette::Text, s.onSurface);
    p.setColor(QPalette::PlaceholderText, s.onSurfaceVariant);
    p.setColor(QPalette::Button, s.surfaceContainerHigh);
    p.setColor(QPalette::ButtonText, s.primary);  // text buttons read in the seed's gold
    p.setColor(QPalette::BrightText, s.primary);
    p.setColor(QPalette::Highlight, s.primary);
    p.setColor(QPalette::HighlightedText, s.onPrimary);
    p.setColor(QPalette::Link, s.primary);
    p.setColor(QPalette::LinkVisited, s.primary);
    p.setColor(QPalette::ToolTipBase, s.inverseSurface);
    p.setColor(QPalette::ToolTipText, s.onInverseSurface);
    p.setColor(QPalette::Light, s.surfaceContainerHighest);
    p.setColor(QPalette::Midlight, s.surfaceContainerHigh);
    p.setColor(QPalette::Mid, s.outline);
    p.setColor(QPalette::Dark, s.surface);
    p.setColor(QPalette::Shadow, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, atOpacity(s.onSurface, 0.38));
    }
    p.setColor(QPalette::Disabled, QPalette::Button, atOpacity(s.onSurface, 0.12));
    return p;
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
}

}  // namespace tavumo

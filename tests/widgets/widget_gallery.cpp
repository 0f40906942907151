// Not a test: lays out every piece of the visual kit on the page background and saves pictures
// of them, to look at. `widget_gallery <data folder> <output folder> [scale]`.

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

#include "services/card_artwork.h"
#include "services/game_audio.h"
#include "services/game_fonts.h"
#include "theme/app_theme.h"
#include "theme/decoration_painter.h"
#include "widgets/card_back_widget.h"
#include "widgets/card_painter.h"
#include "widgets/felt_texture.h"
#include "widgets/game_button.h"
#include "widgets/jester.h"
#include "widgets/playing_card_widget.h"
#include "widgets/sound_toggle.h"
#include "widgets/tavumo_logo.h"
#include "widgets/wood_surface.h"

using namespace tavumo;

namespace {

// Draws the visual kit into widgets and writes each as a PNG, without ever entering the
// application's main event loop. The entry point readies the platform, the fonts and the card
// artwork in that order, since the widgets built afterwards draw with them. It then builds one
// window per picture and passes each to a single saving routine that shows it, lets pending events
// run and grabs it. The painted sheet here covers what has no widget of its own: decorations, text
// styles and a fan of cards.
class Swatches : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgba(0xFF132B28));
        const BoxDecoration decorations[] = {
            AppTheme::goldButtonDecoration(28), AppTheme::redButtonDecoration(28),
            AppTheme::brownBarDecoration(18), AppTheme::cardDecoration(false),
            AppTheme::cardDecoration(true)};
        // Five boxes 120 wide at a pitch of 150, so they start at 24, 174, 324, 474 and 624; the
        // 30 between them leaves room for their shadows.
        qreal x = 24;
        for (const BoxDecoration& decoration : decorations) {
            DecorationPainter::paintBox(painter, QRectF(x, 24, 120, 56), decoration);
            x += 150;
        }
        DecorationPainter::paintBox(painter, QRectF(24, 110, 360, 180),
                                    AppTheme::playAreaDecoration());
        DecorationPainter::paintText(painter, QRectF(420, 110, 340, 60), Qt::AlignCenter,
                                     QStringLiteral("HOW TO PLAY"),
                                     AppTheme::titleTextStyle().withSize(30), font());
        DecorationPainter::paintText(painter, QRectF(420, 170, 340, 40), Qt::AlignCenter,
                                     QStringLiteral("WINNER"), AppTheme::pillTextStyle(17), font());
        DecorationPainter::paintText(painter, QRectF(420, 210, 340, 80), Qt::AlignCenter,
                                     QStringLiteral("TAVUMO"), AppTheme::engravedTextStyle(46),
                                     font());
        // The menu's fan, drawn by the card painter.
        const PlayingCard fan[] = {{Suit::spades, CardValue::king},
                                   {Suit::hearts, CardValue::ace},
                                   {Suit::clubs, CardValue::queen}};
        for (int i = 0; i < 3; ++i) {
            // Translate and rotate add to the painter's current transform, so each card must start
            // from the saved one or it would inherit the turn of the card before.
            painter.save();
            // The centres fall at (822, 200), (880, 195) and (938, 200): the middle card stands 5
            // higher.
            painter.translate(880 + (i - 1) * 58, 200 - (i == 1 ? 5 : 0));
            // The lean is 0.18 radians, but rotate() takes degrees: about -10.3, 0 and 10.3. The
            // card's rectangle is centred on the origin, so it turns about its own middle.
            painter.rotate((i - 1) * 0.18 * 180 / 3.14159265);
            CardPainter::paintFace(painter, QRectF(-38, -53, 76, 106), fan[i]);
            painter.restore();
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin while being constructed.
    // A value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: widget_gallery <data folder> <output folder>\n");
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    GameFonts::registerAll(data);
    QApplication::setFont(QFont(GameFonts::kDefaultFamily));
    CardArtwork::setAssetRoot(data);
    // The decoding completes through the event loop.
    const QFuture<void> loading = CardArtwork::load();
    while (!loading.isFinished()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    // Showing the widget and running the events once lets layouts and resizes settle before the
    // grab. The .png suffix also selects the file format.
    const auto save = [&](QWidget& widget, const QString& name) {
        widget.show();
        QCoreApplication::processEvents();
        widget.grab().save(out.filePath(name + QStringLiteral(".png")));
    };

    Swatches swatches;
    swatches.resize(1000, 320);
    save(swatches, QStringLiteral("decorations"));

    // Owns the widgets created below with it as parent. They are made before the first save,
    // because a child added to a visible parent stays hidden until shown itself.
    QWidget cards;
    cards.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor::fromRgba(0xFF132B28));
    cards.setPalette(palette);
    cards.resize(760, 200);
    const PlayingCard shown[] = {{Suit::spades, CardValue::ace},
                                 {Suit::hearts, CardValue::ten},
                                 PlayingCard::joker(JokerColor::red)};
    int x = 20;
    for (const PlayingCard& card : shown) {
        auto* view = new PlayingCardWidget(card, {76, 106}, &cards);
        view->move(x, 40);
        x += 100;
    }
    auto* selected = new PlayingCardWidget({Suit::diamonds, CardValue::king}, {76, 106}, &cards);
    selected->setSelected(true);
    selected->move(x, 40);
    x += 100;
    auto* back = new CardBackWidget({76, 106}, &cards);
    back->move(x, 40);
    x += 100;
    auto* small = new PlayingCardWidget({Suit::clubs, CardValue::seven}, {34, 48}, &cards);
    small->move(x, 40);
    auto* gold = new GameButton(
        QStringLiteral("PLAY AGAIN"), [] {}, true, &cards);
    // By now x is 520, so the buttons start at 570, 16 clear of the small card's right edge at
    // 554.
    gold->move(x + 50, 40);
    // No layout manages this window, so the button has to be given its preferred size by hand.
    gold->resize(gold->sizeHint());
    auto* red = new GameButton(
        QStringLiteral("MENU"), [] {}, false, &cards);
    red->move(x + 50, 110);
    red->resize(red->sizeHint());
    save(cards, QStringLiteral("cards"));

    // The drawn faces, as without artwork.
    CardArtwork::resetForTesting();
    cards.update();
    // The same window saved again under a second name, so the two pictures can be compared card by
    // card.
    save(cards, QStringLiteral("cards_fallback"));

    FeltTexture felt;
    felt.setAutoFillBackground(true);
    // The cards window holds its own copy of the palette, so changing the colour here leaves it
    // alone.
    palette.setColor(QPalette::Window, QColor::fromRgba(0xFF154B3A));
    felt.setPalette(palette);
    felt.resize(400, 240);
    save(felt, QStringLiteral("felt"));

    WoodSurface wood;
    wood.resize(640, 360);
    auto* content = new QWidget;
    // Constructed on content, the layout makes every widget added to it a child of content.
    auto* row = new QHBoxLayout(content);
    row->addWidget(new Jester(20));
    row->addWidget(new Jester(48));
    row->addWidget(new Jester(100));
    row->addWidget(new TavumoLogo(96));
    auto* toggle = new SoundToggle(GameAudio::instance());
    row->addWidget(toggle);
    wood.setContent(content);
    save(wood, QStringLiteral("wood"));
    // Locals are destroyed in reverse order, so the windows go before the QApplication they depend
    // on.
    return 0;
}

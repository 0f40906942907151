// Frames of the table screen at 1280x720 on the offscreen platform, painted the way a frame on
// screen is: the change is made, then the window's pending repaints are run, so only the regions
// that changed are painted again.
//
//   table_frames_bench [--benchmark_repetitions=N]
//
// BM_FlightFrame: one card flying from the hand to the table over the felt. A frame moves the
// card's layer and repaints its old and new places; counter "painted_px" is how many pixels of
// the felt beneath were painted again per frame (the whole window is 921,600).
// BM_TableFrame: the real table with full hands and a spread discard pile: a frame re-syncs every
// piece from the game state and paints the whole window.
// BM_FlightFrameOverTable: the same flight over the real table; "painted_px" counts what of the
// page was painted again.
// BM_PlainFrameOverTable: what a flight is held against: an opaque box of one colour, as large as
// the flying card's layer, moved along the same path over the same table.
// Every benchmark's CPU time is the whole process's, helper threads included, and "switches" is
// the context switches a frame causes: work handed to a thread pool shows in both.

#include <benchmark/benchmark.h>

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFuture>
#include <QPaintEvent>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <sys/resource.h>

#include <memory>

#include "controllers/manual_scheduler.h"
#include "screens/game_screen.h"
#include "screens/table/card_flight.h"
#include "screens/table/card_pixmaps.h"
#include "screens/table/play_area.h"
#include "services/card_artwork.h"
#include "services/game_audio.h"
#include "services/play_stats.h"
#include "theme/decoration_painter.h"
#include "widgets/felt_texture.h"

namespace {

using tavumo::CardFlight;
using tavumo::FeltTexture;

constexpr QSize kWindow(1280, 720);
constexpr QSizeF kCardSize(102.9, 144);  // the full table's card

// Adds up the area of every paint a widget receives.
class PaintMeter : public QObject {
public:
    explicit PaintMeter(QWidget* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                pixels += qint64(r.width()) * r.height();
        }
        return false;
    }
    qint64 paints = 0;
    qint64 pixels = 0;
};

// The window of the table as the frames see it: the page's dark green, the felt over it, and the
// overlay in which cards fly, above everything and taking no input. The table screen's own
// widgets go here too when a benchmark needs them.
struct TableWindow {
    TableWindow() {
        window.setAutoFillBackground(true);
        QPalette green = window.palette();
        green.setColor(QPalette::Window, QColor(0xFF132B28));
        window.setPalette(green);
        felt = new FeltTexture(&window);
        felt->setGeometry(QRect(QPoint(), kWindow));
        overlay = new QWidget(&window);
        overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
        overlay->setGeometry(QRect(QPoint(), kWindow));
        window.resize(kWindow);
        window.show();
        settle();
    }

    // Runs what is pending, the window's repaints among them, as the event loop does in a frame.
    static void settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    QWidget window;
    FeltTexture* felt;
    QWidget* overlay;
};

// Pictures drawn again since `cards` and `shadows` were read, per iteration.
void countRedrawn(benchmark::State& state, int cards, int shadows) {
    state.counters["redrawn"] = benchmark::Counter(
        double(tavumo::CardPixmaps::renders() - cards +
               tavumo::DecorationPainter::shadowRenders() - shadows),
        benchmark::Counter::kAvgIterations);
}

// Context switches of the whole process so far, voluntary or not.
long contextSwitches() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw + usage.ru_nivcsw;
}

// The path of the card: from the player's hand to the discard pile.
constexpr QPointF kFrom(640, 640);
constexpr QPointF kTo(560, 320);
// About the frames of a 180 ms flight at 60 Hz, then the next flight from the start.
constexpr int kFrames = 11;

// Runs `frame(t)` for t stepping along the flight, one frame an iteration, and reports how much of
// `metered` each frame repainted and how many context switches it caused.
template <typename Frame>
void runFrames(benchmark::State& state, QWidget* metered, Frame frame) {
    PaintMeter meter(metered);
    const long switches = contextSwitches();
    const int cards = tavumo::CardPixmaps::renders();
    const int shadows = tavumo::DecorationPainter::shadowRenders();
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % (kFrames + 1);
        frame(qreal(step) / kFrames);
        TableWindow::settle();
    }
    if (meter.paints == 0) state.SkipWithError("no frame was painted");
    state.counters["painted_px"] =
        benchmark::Counter(double(meter.pixels), benchmark::Counter::kAvgIterations);
    state.counters["switches"] = benchmark::Counter(double(contextSwitches() - switches),
                                                    benchmark::Counter::kAvgIterations);
    // Pictures a frame had to draw again instead of copying: a frame should draw none.
    countRedrawn(state, cards, shadows);
}

// Flies a card of the full table (144 high) from the player's hand to the discard pile over
// `overlay`, one frame an iteration, and reports how much of `metered` each frame repainted.
void flyFrames(benchmark::State& state, QWidget* overlay, QWidget* metered) {
    QPointer<CardFlight> flight = new CardFlight(
        overlay, kFrom, kTo, kCardSize,
        tavumo::PlayingCard(tavumo::Suit::spades, tavumo::CardValue::ace), CardFlight::kPlayMs);
    flight->start([](bool) {});
    // Held still: the benchmark, not the clock, moves the card.
    if (auto* driver = flight->findChild<QAbstractAnimation*>()) driver->pause();
    TableWindow::settle();
    runFrames(state, metered, [&](qreal t) { flight->showProgress(t); });
    if (flight) flight->cancel();
}

void BM_FlightFrame(benchmark::State& state) {
    TableWindow table;
    flyFrames(state, table.overlay, table.felt);
}
BENCHMARK(BM_FlightFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();

// The real table at 1280x720, dealt, then laid out with full hands (14 cards each, the player's in
// two rows) and twelve cards spread on the discard pile.
struct RealTable {
    RealTable() {
        using tavumo::CardValue;
        using tavumo::PlayingCard;
        using tavumo::Suit;
        screen = new tavumo::GameScreen(tavumo::GameMode::joker, stats, audio,
                                        {.seed = 1, .scheduler = &clock});
        screen->resize(kWindow);
        screen->show();
        while (screen->state().eventCount() == 0) TableWindow::settle();

        std::vector<PlayingCard> deck;
        for (const Suit suit : {Suit::hearts, Suit::diamonds, Suit::clubs, Suit::spades}) {
            for (int value = 0; value < 13; ++value) {
                deck.emplace_back(suit, static_cast<CardValue>(value));
            }
        }
        const auto take = [&](std::size_t n) {
            std::vector<PlayingCard> cards(deck.begin(), deck.begin() + static_cast<long>(n));
            deck.erase(deck.begin(), deck.begin() + static_cast<long>(n));
            return cards;
        };
        tavumo::GameState::Arrangement position;
        position.humanHand = take(14);
        position.aiHand = take(14);
        position.discardPile = take(12);
        position.cutterCard = deck.back();
        deck.pop_back();
        position.drawPile = deck;
        screen->controller().state().arrange(position);
        screen->controller().pause();
        screen->controller().resume();
        // Spread the pile as a player would, and let every card settle.
        if (auto* pile = screen->findChild<QAbstractButton*>(QStringLiteral("discard-pile"))) {
            pile->click();
        }
        QElapsedTimer settling;
        settling.start();
        while (settling.elapsed() < 900) TableWindow::settle();
    }
    ~RealTable() { delete screen; }

    tavumo::ManualScheduler clock;
    tavumo::PlayStats stats{{}};
    tavumo::GameAudio audio{{}, {}};
    tavumo::GameScreen* screen = nullptr;
};

void BM_TableFrame(benchmark::State& state) {
    RealTable table;
    for (auto _ : state) {
        // A change of the round: the table re-syncs from the state (twice: the pause and the
        // resume each notify), then the whole window is painted.
        table.screen->controller().pause();
        table.screen->controller().resume();
        table.screen->repaint();
    }
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();

// The two halves of a table frame on their own.
void BM_TableResync(benchmark::State& state) {
    RealTable table;
    for (auto _ : state) {
        table.screen->controller().pause();
        table.screen->controller().resume();
        TableWindow::settle();
    }
}
BENCHMARK(BM_TableResync)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_TablePaint(benchmark::State& state) {
    RealTable table;
    const int cards = tavumo::CardPixmaps::renders();
    const int shadows = tavumo::DecorationPainter::shadowRenders();
    for (auto _ : state) table.screen->repaint();
    countRedrawn(state, cards, shadows);
}
BENCHMARK(BM_TablePaint)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_FlightFrameOverTable(benchmark::State& state) {
    RealTable table;
    flyFrames(state, table.screen, table.screen);
}
BENCHMARK(BM_FlightFrameOverTable)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();

// An opaque box of one colour as large as the flying card's layer (the card turned at launch,
// with its shadows), moved the same way over the same table.
void BM_PlainFrameOverTable(benchmark::State& state) {
    RealTable table;
    const QSize box =
        CardFlight(table.screen, kFrom, kTo, kCardSize, std::nullopt, 0).cardArea().size();
    QWidget plain(table.screen);
    plain.setAttribute(Qt::WA_TransparentForMouseEvents);
    plain.setAttribute(Qt::WA_OpaquePaintEvent);
    plain.setAutoFillBackground(true);
    QPalette colour = plain.palette();
    colour.setColor(QPalette::Window, QColor(0xFFF5EFE0));
    plain.setPalette(colour);
    plain.resize(box);
    plain.show();
    plain.raise();
    runFrames(state, table.screen, [&](qreal t) {
        const QPointF centre = CardFlight::pointAt(kFrom, kTo, t);
        plain.move((centre - QPointF(box.width(), box.height()) / 2).toPoint());
    });
}
BENCHMARK(BM_PlainFrameOverTable)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The cards the build generated, decoded before any frame: the frames paint real faces.
    tavumo::CardArtwork::setAssetRoot(QStringLiteral(TAVUMO_BENCH_DATA_DIR));
    const QFuture<void> deck = tavumo::CardArtwork::load();
    while (!deck.isFinished()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

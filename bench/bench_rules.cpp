// Rounds of the computer against a random human straight through the rules engine (no
// controller, no clock), and the computer's card choice alone.
//
//   ./build/bench/bench_rules --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/ai_player.h"
#include "models/game_state.h"

namespace tavumo {
namespace {

// One move of a human who plays a random playable card, else draws, else passes.
void randomHumanMove(GameState& state, Random& random) {
    const Player& me = state.humanPlayer();
    // An open suit choice is settled before a cut or a card is considered, and it takes up the
    // whole move.
    if (state.phase() == GamePhase::choosingSuit) {
        state.setRequiredSuit(kAllSuits[random.below(4)], me);
        return;
    }
    // The coin is tossed only when a cut is allowed, since && stops early; swapping the two tests
    // would use up more random numbers and change every later move.
    if (state.canCut(me) && random.below(2) == 0) {
        state.performCut(me);
        return;
    }
    // Keeps its capacity from move to move, so the timed rounds rarely allocate here; the clear()
    // drops the previous move's cards.
    thread_local std::vector<PlayingCard> playable;
    playable.clear();
    for (const auto& card : me.hand()) {
        if (state.canPlayerPlayCard(me, card)) playable.push_back(card);
    }
    if (!playable.empty()) {
        state.playCard(me, playable[random.below(static_cast<std::uint32_t>(playable.size()))]);
    } else if (!state.drawCard(me)) {
        state.passTurn(me);
    }
}

// The order decides the move: suit, cut, card, sale, and only then pass. Unlike the human above,
// the computer tries to pass first and draws when passTurn() returns false.
void computerMove(GameState& state, AIPlayer& ai) {
    const Player& me = state.aiPlayer();
    if (state.phase() == GamePhase::choosingSuit) {
        state.setRequiredSuit(ai.chooseSuit(state), me);
    } else if (ai.shouldCut(state)) {
        state.performCut(me);
    } else if (auto card = ai.chooseBestCard(state)) {
        state.playCard(me, *card);
    } else if (auto seven = ai.cutterToSell(state)) {
        state.sellCutter(me, *seven);
    } else if (!state.passTurn(me)) {
        state.drawCard(me);
    }
}

void playRound(GameState& state, AIPlayer& ai, Random& random) {
    state.startGame();
    // The cap ends a round that never finishes; one cut off after 2000 moves still counts as a
    // round in the figures.
    for (int move = 0; move < 2000 && !state.isRoundOver(); ++move) {
        if (state.currentPlayerIndex() == 1) {
            computerMove(state, ai);
        } else {
            randomHumanMove(state, random);
        }
    }
}

void BM_WholeRound(benchmark::State& bench, GameMode mode) {
    // Built once, outside the timed loop, so each round goes on from the state the last one left;
    // dealing in startGame() is timed too.
    GameState state(mode, 1);
    AIPlayer ai(2);
    Random random(3);
    for (auto _ : bench) {
        playRound(state, ai, random);
        benchmark::DoNotOptimize(state.eventCount());
    }
    bench.SetItemsProcessed(bench.iterations());
    // kIsRate divides by the measured time: 500 rounds in 2 seconds show as 250.
    bench.counters["rounds/s"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_WholeRound, classic, GameMode::classic);
BENCHMARK_CAPTURE(BM_WholeRound, joker, GameMode::joker);

void BM_ChooseBestCard(benchmark::State& bench) {
    // A mid-round position: the computer to move with a full hand after a few moves.
    GameState state(GameMode::joker, 9);
    AIPlayer ai(10);
    Random random(11);
    // Deals again until six moves leave a running round with the computer to play a card; none of
    // this is timed.
    do {
        state.startGame();
        for (int move = 0; move < 6 && !state.isRoundOver(); ++move) {
            if (state.currentPlayerIndex() == 1)
                computerMove(state, ai);
            else
                randomHumanMove(state, random);
        }
    } while (state.isRoundOver() || state.currentPlayerIndex() != 1 ||
             state.phase() != GamePhase::playing);
    for (auto _ : bench) benchmark::DoNotOptimize(ai.chooseBestCard(state));
}
BENCHMARK(BM_ChooseBestCard);

}  // namespace
}  // namespace tavumo

BENCHMARK_MAIN();

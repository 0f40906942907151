/*
 * Turns notifications from the game state into cues by comparing its event count with the last one
 * seen. When the count has moved, soundFor picks the cue for the latest event and the callback
 * given at construction plays it.
 */
#include "services/game_sound_director.h"

namespace tavumo {

GameSoundDirector::GameSoundDirector(GameState& state, PlaySound playSound)
    : state_(state), playSound_(std::move(playSound)), revision_(state.eventCount()) {
    listener_ = state_.addListener([this] { onEvent(); });
}

void GameSoundDirector::dispose() {
    listener_.reset();
}

std::optional<GameSound> GameSoundDirector::soundFor(GameEvent event) {
    switch (event) {
        case GameEvent::deal:
            return GameSound::deal;
        case GameEvent::play:
            return GameSound::play;
        case GameEvent::draw:
            return GameSound::draw;
        case GameEvent::penalty:
            return GameSound::penalty;
        case GameEvent::sell:
            return GameSound::sell;
        case GameEvent::pass:
            return GameSound::pass;
        case GameEvent::cut:
            return GameSound::cut;
        case GameEvent::master:
            return GameSound::master;
        case GameEvent::suit:
            return GameSound::suit;
        case GameEvent::invalid:
            return GameSound::invalid;
        case GameEvent::end:
            return std::nullopt;  // the result brings win or lose
    }
    // Reached only by a value outside the enumerators, since the switch has no default.
    return std::nullopt;
}

void GameSoundDirector::onEvent() {
    if (state_.eventCount() == revision_) return;  // no new change in this notification
    // Stored before playSound_ runs, so a notification raised from inside it finds nothing new. If
    // the count went from 5 to 7 between notifications, only the latest event sounds.
    revision_ = state_.eventCount();
    if (!state_.lastEvent()) return;
    if (const auto sound = soundFor(*state_.lastEvent())) playSound_(*sound);
}

}  // namespace tavumo

#include "screens/table/table_allowances.h"

namespace tavumo {

bool TableAllowances::key(TableKey key, bool autoRepeat) const {
    if (autoRepeat && key != TableKey::move) return false;
    switch (key) {
        case TableKey::move:
            return moveInHand;
        case TableKey::press:
            // Enter presses whatever has the keyboard; that control's own state decides.
            return moveInHand;
        case TableKey::draw:
            return drawPile;
        case TableKey::pass:
            return playCards;
        case TableKey::cut:
            return cut;
        case TableKey::mute:
            return soundToggle;
        case TableKey::pause:
            return pauseButton;
        case TableKey::tell:
            return readTable;
    }
    return false;
}

TableAllowances TableAllowances::from(const GameState& state, const TableFlags& flags) {
    const Player& human = state.humanPlayer();
    // Settled: nothing in the air, nothing over the table, the round running.
    const bool settled = flags.dealt && !flags.paused && flags.flightsInAir == 0 &&
                         !flags.dialogOpen && !flags.resultShown;
    const bool yourMove = settled && state.isHumanTurn() && state.phase() == GamePhase::playing;
    const std::optional<PlayingCard> seven = state.cutCardFor(human);
    const bool canCut = state.canCut(human);

    TableAllowances a;
    a.playCards = yourMove;
    if (settled && canCut) a.cutSeven = seven;
    a.drawPile = yourMove;
    a.canDraw = yourMove && state.canDraw(human);
    // A cut is offered on the opponent's turn too; a cutter decision only on one's own.
    a.cut = settled && seven.has_value() && (canCut || state.needsCutterDecision(human, *seven));
    a.drawButton = a.canDraw;
    a.passButton = yourMove && state.canPass(human);
    // A pause asked while the table opens is held until the round is dealt.
    a.pauseButton =
        settled || (!flags.dealt && !flags.paused && !flags.dialogOpen && !flags.resultShown);
    // Spreading the pile and the sound stay free while cards fly; nothing under a dialog or the
    // result panel acts.
    const bool open = flags.dealt && !flags.paused && !flags.dialogOpen && !flags.resultShown;
    a.discardPile = open && state.discardPile().size() > 1;
    // Reading changes nothing: the table can be read whenever nothing lies over it.
    a.readTable = open;
    a.soundToggle = !flags.resultShown;
    a.moveInHand = open;
    return a;
}

}  // namespace tavumo

#pragma once

// The first page and the one every other page returns to: the game's presentation, the two
// modes, the rounds played and won on this machine, the sound switch, the rules and the
// privacy note. It owns no game; a mode card opens a table page on top of it, and the menu
// waits underneath, unchanged, with its statistics kept current.
//
// Two layout flags follow the space the page gets, each time it is laid out: compact below
// 500 pixels of height (smaller logo, headline, cards and mode cards), wide from 560 pixels of
// width (presentation and modes side by side). Side by side in a narrow window the mode cards
// keep the width their texts need and the presentation steps down to the rest: a smaller fan
// and logo, a smaller headline.
//
// Keyboard: Tab and Shift+Tab, or the arrow keys (Left and Up back, Right and Down on), go round
// the page's five controls in the order they are seen: the sound switch, the privacy note and
// the rules in the header, then the two mode cards; and on to the statistics, which are read. Enter
// or Space presses the one in focus; 1 and 2 open the Classic and the Joker table straight away,
// F1 the rules. Each time the page comes back, the focus is where the player left it (the Classic
// card at first).

#include "models/game_state.h"
#include "models/observable.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class QAbstractButton;
class QBoxLayout;
class QLabel;
class QScrollArea;

class QTimer;

namespace tavumo {

class CardFan;
class FeltTexture;
class GameAudio;
class ModeCard;
class PlayStats;
class PrivacyDialog;
class TavumoLogo;

class MainMenuScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr int kCompactBelowHeight = 500;
    static constexpr int kWideFromWidth = 560;

    explicit MainMenuScreen(QWidget* parent = nullptr);
    MainMenuScreen(PlayStats& stats, GameAudio& audio, QWidget* parent = nullptr);

    bool isCompact() const { return compact_; }
    bool isWide() const { return wide_; }

    // The tables opened from here deal from this seed (a round played again card for card);
    // afresh on every run when none.
    void setTableSeed(std::optional<std::uint64_t> seed) { tableSeed_ = seed; }

    ModeCard* modeCard(GameMode mode) const;
    // The controls in the keyboard's order.
    const std::vector<QAbstractButton*>& controls() const { return controls_; }
    // The statistics row: the last stop of the keyboard, read as "Guest. 3 rounds played. 1 won".
    QWidget* statisticsRow() const { return statistics_; }
    // The privacy note while it is open.
    PrivacyDialog* privacyDialog() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* header();
    QWidget* hero();
    QWidget* modes();
    QWidget* statistics();
    void applyLayout(QSize available);
    // Gives the hero the design's sizes, or smaller ones that fit `width`; true when the design's
    // fit.
    bool fitHero(int width);
    void showStatistics();
    void openTable(GameMode mode);
    void openRules();
    void showPrivacy();
    void moveFocus(int step);
    void restoreFocus();
    void prepareTable();

    PlayStats& stats_;
    GameAudio& audio_;
    Subscription statsSubscription_;
    bool compact_ = false;
    bool wide_ = true;
    bool shownOnce_ = false;
    static constexpr int kTableAheadMs = 250;
    QTimer* tableAhead_ = nullptr;

    QScrollArea* scroll_ = nullptr;
    QBoxLayout* body_ = nullptr;
    QWidget* heroPart_ = nullptr;
    QWidget* modesPart_ = nullptr;
    FeltTexture* felt_ = nullptr;
    TavumoLogo* logo_ = nullptr;
    QLabel* headline_ = nullptr;
    QLabel* tagline_ = nullptr;
    CardFan* fan_ = nullptr;
    std::map<GameMode, ModeCard*> modeCards_;
    QLabel* rounds_ = nullptr;
    QLabel* wins_ = nullptr;
    QWidget* statistics_ = nullptr;
    PrivacyDialog* privacy_ = nullptr;
    QAbstractButton* privacyButton_ = nullptr;
    QAbstractButton* rulesButton_ = nullptr;
    std::vector<QAbstractButton*> controls_;
    // The keyboard's way round the page: the controls, then the statistics.
    std::vector<QWidget*> stops_;
    // The control the player used last; the focus comes back to it.
    QPointer<QAbstractButton> lastUsed_;
    std::optional<std::uint64_t> tableSeed_;
};

}  // namespace tavumo

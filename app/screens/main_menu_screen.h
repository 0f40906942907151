#pragma once

// The first page and the one every other page returns to: the game's presentation, the two
// modes, the rounds played and won on this machine, the sound switch, the rules and the
// privacy note. It owns no game; a mode card opens a table page on top of it, and the menu
// waits underneath, unchanged, with its statistics kept current.
//
// Two layout flags follow the space the page gets, each time it is laid out: compact below
// 500 pixels of height (smaller logo, headline, cards and mode cards), wide from 560 pixels of
// width (presentation and modes side by side).

#include "models/game_state.h"
#include "models/observable.h"

#include <QWidget>

#include <map>

class QBoxLayout;
class QLabel;
class QScrollArea;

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

    ModeCard* modeCard(GameMode mode) const;
    // The privacy note while it is open.
    PrivacyDialog* privacyDialog() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* header();
    QWidget* hero();
    QWidget* modes();
    QWidget* statistics();
    void applyLayout(QSize available);
    void showStatistics();
    void openTable(GameMode mode);
    void openRules();
    void showPrivacy();

    PlayStats& stats_;
    GameAudio& audio_;
    Subscription statsSubscription_;
    bool compact_ = false;
    bool wide_ = true;
    bool shownOnce_ = false;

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
    PrivacyDialog* privacy_ = nullptr;
};

}  // namespace tavumo

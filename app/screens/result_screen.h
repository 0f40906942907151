#pragma once

// The end of a round, laid over the table: who won, whether by a cut, both remaining-hand
// scores, and the two ways on. It only shows what it is given and reports which button was
// released; the table decides what happens next. The dimmed backdrop swallows every tap that
// misses the panel, so the table underneath cannot be played meanwhile. In a window too low for
// the whole panel the trophy (or flag) above the title gives way, and the scores and the
// buttons keep their room.

#include <QString>
#include <QWidget>

#include <functional>

namespace tavumo {

class GameButton;

class ResultScreen : public QWidget {
    Q_OBJECT

public:
    // winnerName as the rules report it: "You" for the player; any other name is a lost round.
    ResultScreen(const QString& winnerName, int playerScore, int opponentScore, bool wasCut,
                 std::function<void()> onPlayAgain, std::function<void()> onMenu,
                 QWidget* parent = nullptr);

    static bool isWin(const QString& winnerName);
    bool won() const { return won_; }

    GameButton* playAgainButton() const { return playAgain_; }
    GameButton* menuButton() const { return menu_; }
    QWidget* panel() const { return panel_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Enter plays again (or presses the focused button), Escape goes to the menu.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool won_;
    QWidget* panel_;
    QWidget* icon_;
    GameButton* playAgain_;
    GameButton* menu_;
};

}  // namespace tavumo

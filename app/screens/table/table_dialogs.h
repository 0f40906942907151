#pragma once

// The table's dialogs: the cutter choice (cut, sell or keep the seven of the cutter suit), the
// suit picker after an Ace, and the pause dialog. Each is a GameDialog over the dimmed table,
// opened with open() and answered through finished(); the cutter choice and the suit picker
// cannot be dismissed (a tap outside or closing does nothing; Escape answers KEEP in the cutter
// choice and nothing in the picker), the pause dialog closes with no answer on a tap outside or
// Escape.

#include <QString>
#include <functional>

#include "models/playing_card.h"
#include "screens/game_dialog.h"

class QAbstractButton;
class QLabel;
class QPushButton;

namespace tavumo {

class GameState;

// What the cutter choice says and offers for the human's seven, worked out once when it opens.
struct CutterChoice {
    int pointsAfter = 0;  // the hand's points without this seven
    bool canSell = false;
    bool canCut = false;
    QString text;  // the whole explanation

    static CutterChoice forCard(const GameState& state, PlayingCard seven);
};

// "Play the cutter 7?": "KEEP" (plain), "SELL · PICK 2" (filled, when a sale is possible) and
// "CUT" (filled, when a cut is possible); KEEP is the default, and Escape answers it.
class CutterChoiceDialog : public GameDialog {
    Q_OBJECT

public:
    enum class Answer { keep, sell, cut };

    CutterChoiceDialog(const CutterChoice& choice, QWidget* parent = nullptr);

    // keep until another action is pressed, and keep when closed any other way.
    Answer answer() const { return answer_; }
    QLabel* textLabel() const { return text_; }
    QPushButton* keepButton() const { return keep_; }
    QPushButton* sellButton() const { return sell_; }
    QPushButton* cutButton() const { return cut_; }

protected:
    // Escape answers KEEP.
    void keyPressEvent(QKeyEvent* event) override;

private:
    Answer answer_ = Answer::keep;
    QLabel* text_;
    QPushButton* keep_;
    QPushButton* sell_;
    QPushButton* cut_;
};

// "Game paused": "MENU" (plain, answers yes) and "RESUME" (filled, answers no). A tap outside or
// Escape closes it with no answer, which resumes as "RESUME" does.
class PauseDialog : public GameDialog {
    Q_OBJECT

public:
    enum class Answer { none, menu, resume };

    explicit PauseDialog(QWidget* parent = nullptr);

    Answer answer() const { return answer_; }
    QPushButton* menuButton() const { return menu_; }
    QPushButton* resumeButton() const { return resume_; }

private:
    Answer answer_ = Answer::none;
    QPushButton* menu_;
    QPushButton* resume_;
};

// The suit picker's panel: brown, 390 wide (radius 22, inner space 24), with "CHOOSE SUIT" and
// four 64 x 64 gold tiles ♥ ♦ ♣ ♠, each a button named "Choose hearts" and so on. A tap calls
// `onSelected` with the suit's name ("hearts", ...) and then its `onDone`.
class SuitPickerPanel : public QWidget {
    Q_OBJECT

public:
    SuitPickerPanel(std::function<void(const QString&)> onSelected, QWidget* parent = nullptr);

    QAbstractButton* suitButton(Suit suit) const;
    // Run after `onSelected`: the dialog around the panel closes itself here.
    void setOnDone(std::function<void()> onDone);
    // The brown panel, without the room kept around it for its shadows.
    QRect panelRect() const { return contentsRect(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void choose(Suit suit);

    std::function<void(const QString&)> onSelected_;
    std::function<void()> onDone_;
    QAbstractButton* buttons_[4] = {};
};

// "Choose suit": the undismissable dialog that shows nothing but a SuitPickerPanel.
class SuitPickerDialog : public GameDialog {
    Q_OBJECT

public:
    SuitPickerDialog(std::function<void(const QString&)> onSelected, QWidget* parent = nullptr);

    SuitPickerPanel* panel() const { return panel_; }
    QAbstractButton* suitButton(Suit suit) const;
    QRect panelRect() const override;

protected:
    void showEvent(QShowEvent* event) override;
    // H, D, C and S choose at once; the arrow keys move between the suits and Enter chooses.
    void keyPressEvent(QKeyEvent* event) override;

private:
    SuitPickerPanel* panel_ = nullptr;
};

}  // namespace tavumo

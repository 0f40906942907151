#pragma once

// The table's dialogs: the cutter choice (cut, sell or keep the seven of the cutter suit), the
// suit picker after an Ace, and the pause dialog. All are modal windows over the dimmed game,
// opened with open() and answered through finished(); the cutter choice and the suit picker
// cannot be dismissed (a tap outside, Escape or closing does nothing), the pause dialog closes
// with no answer on a tap outside or Escape.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>

#include "models/playing_card.h"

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

// The standard dialog look of the game (title, optional scrolling text, a row of actions) with
// the scrim behind it; shared by the privacy note, the cutter choice and the pause dialog.
class TableDialog : public QDialog {
    Q_OBJECT

public:
    TableDialog(const QString& title, bool dismissible, QWidget* parent = nullptr);
    ~TableDialog() override;

    bool isDismissible() const { return dismissible_; }
    // Closes it when it is not dismissible as well (the page is being left).
    void closeForGood();

public Q_SLOTS:
    // Escape, the window's close and a tap outside end here: ignored unless dismissible.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool dismissible_;
    bool closing_ = false;
    QPointer<QWidget> scrim_;
};

// "Play the cutter 7?": "KEEP" (plain), "SELL · PICK 2" (filled, when a sale is possible) and
// "CUT" (filled, when a cut is possible); KEEP is the default.
class CutterChoiceDialog : public TableDialog {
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

private:
    Answer answer_ = Answer::keep;
    QLabel* text_;
    QPushButton* keep_;
    QPushButton* sell_;
    QPushButton* cut_;
};

// "Game paused": "MENU" (plain, answers yes) and "RESUME" (filled, answers no). A tap outside or
// Escape closes it with no answer, which resumes as "RESUME" does.
class PauseDialog : public TableDialog {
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

// The suit picker's content: on a brown panel 390 wide (radius 22, inner space 24), "CHOOSE
// SUIT" and four 64 x 64 gold tiles ♥ ♦ ♣ ♠, each a button named "Choose hearts" and so on. A
// tap calls `onSelected` with the suit's name ("hearts", ...) and then its `onDone`.
class SuitPickerDialog : public QWidget {
    Q_OBJECT

public:
    SuitPickerDialog(std::function<void(const QString&)> onSelected, QWidget* parent = nullptr);

    QAbstractButton* suitButton(Suit suit) const;
    // Run after `onSelected`: the window around the picker closes itself here.
    void setOnDone(std::function<void()> onDone);

private:
    std::function<void(const QString&)> onSelected_;
    std::function<void()> onDone_;
};

// The modal, undismissable window around a SuitPickerDialog: transparent, over the scrim.
class SuitPickerWindow : public TableDialog {
    Q_OBJECT

public:
    SuitPickerWindow(std::function<void(const QString&)> onSelected, QWidget* parent = nullptr);

    SuitPickerDialog* picker() const { return picker_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SuitPickerDialog* picker_;
};

}  // namespace tavumo

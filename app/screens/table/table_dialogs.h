#pragma once

// The table's dialogs: the cutter choice (cut, sell or keep the seven of the cutter suit), the
// suit picker after an Ace, and the pause dialog. Each holds the whole game's input while it is
// open (modal in effect, though Qt's own modality is not used: see setVisible), over the dimmed game,
// opened with open() and answered through finished(); the cutter choice and the suit picker
// cannot be dismissed (a tap outside, Escape or closing does nothing), the pause dialog closes
// with no answer on a tap outside or Escape.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>

#include "models/playing_card.h"

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QPainterPath;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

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

    void setVisible(bool visible) override;

public Q_SLOTS:
    // Escape, the window's close and a tap outside end here: ignored unless dismissible.
    void reject() override;

protected:
    QLabel* titleLabel() const { return title_; }
    // The explanation under the title; it scrolls when the game's window is too low for it.
    QLabel* setText(const QString& text);
    // An action at the right end of the row; the default one has the focus when it opens.
    void addAction(QPushButton* button, bool isDefault = false);
    // The window shows only this, without title, text or actions (the suit picker).
    void useOwnContent(QWidget* content);
    // The window's shape: what the frame paints, and all of the window that is shown.
    virtual QPainterPath outline() const;

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The window system's close (Alt+F4 on the dialog) closes the game's window, which the dialog
    // is a part of; the dialog goes with it.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Size and place over the game's window, the text cut to the height there is.
    void fitTo(QWidget* owner);

    bool dismissible_;
    bool closing_ = false;
    bool ownContent_ = false;
    QPointer<QWidget> scrim_;
    QVBoxLayout* column_;
    QLabel* title_;
    QScrollArea* scroll_ = nullptr;
    QLabel* text_ = nullptr;
    QHBoxLayout* actions_;
    QPushButton* default_ = nullptr;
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

// The modal, undismissable window around a SuitPickerDialog: transparent, over the scrim.
class SuitPickerWindow : public TableDialog {
    Q_OBJECT

public:
    SuitPickerWindow(std::function<void(const QString&)> onSelected, QWidget* parent = nullptr);

    SuitPickerDialog* picker() const { return picker_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // H, D, C and S choose at once; the arrow keys move between the suits and Enter chooses.
    void keyPressEvent(QKeyEvent* event) override;
    QPainterPath outline() const override;

private:
    SuitPickerDialog* picker_ = nullptr;
};

}  // namespace tavumo

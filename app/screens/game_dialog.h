#pragma once

// The game's dialogs (the privacy note, the cutter choice, the suit picker, the pause dialog)
// share this: a layer of the game's own window, over a scrim that dims the page, rather than a
// window of its own. A separate window looks and behaves as the window system pleases: without a
// compositor it has no shadow and jagged corners, and a close of it is lost. Here the panel's
// corners and shadow are painted like every other panel of the game, at any scale, and the
// dialog goes wherever the game's window goes.
//
// While it is open it holds the game's input: the scrim takes every tap outside it, Tab goes
// round its own controls only, the focus cannot leave it, and every key the game gets passes
// through it first (see eventFilter). It is opened with open() and answers through finished(),
// as any dialog; for screen readers it is a dialog named by its title. A dismissible one closes
// with no answer on a tap outside or Escape; the others only by an answer or closeForGood().

#include <QDialog>
#include <QPointer>
#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavumo {

struct BoxDecoration;

class GameDialog : public QDialog {
    Q_OBJECT

public:
    // `parent` is any widget of the game's window: the dialog lies over the whole window.
    GameDialog(const QString& title, bool dismissible, QWidget* parent = nullptr);
    ~GameDialog() override;

    bool isDismissible() const { return dismissible_; }
    // Closes it when it is not dismissible as well (the page is being left).
    void closeForGood();
    // The panel the player sees, in the dialog's coordinates; around it lies its shadow.
    virtual QRect panelRect() const;
    // The panel's look: the scheme's dialog surface, rounded, with a soft shadow.
    static BoxDecoration panelDecoration();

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
    // The dialog shows only this, without title, text or actions, and paints nothing itself.
    void useOwnContent(QWidget* content);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // A press beside the panel, on its shadow, is a tap outside.
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Size and place in the middle of the game's window, the text cut to the height there is.
    void fitTo(QWidget* host);
    // The game's window the dialog lies in.
    QWidget* host() const;
    // Back to the control inside that had the focus last, or the default one.
    void takeFocusBack();

    bool dismissible_;
    bool closing_ = false;
    bool ownContent_ = false;
    QPointer<QWidget> owner_;
    QPointer<QWidget> scrim_;
    QPointer<QWidget> lastFocus_;
    QPointer<QWidget> focusBefore_;
    QVBoxLayout* column_;
    QLabel* title_;
    QScrollArea* scroll_ = nullptr;
    QLabel* text_ = nullptr;
    QHBoxLayout* actions_;
    QPushButton* default_ = nullptr;
};

}  // namespace tavumo

/*
 * Builds the modal questions of the table: what to do with a cutter seven, whether to resume a
 * paused game, and which suit to choose. For the seven, the game state is first boiled down to
 * plain values and a text, and the dialog only shows these and switches off the buttons they rule
 * out. The cutter and pause dialogs store the answer and then accept, so the answer is in place by
 * the time the dialog closes. The suit picker stores none: its panel hands the suit's name to a
 * callback and then lets the dialog close itself. Small button and tile classes at the top supply
 * the look.
 */
#include "screens/table/table_dialogs.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "models/game_state.h"
#include "screens/screen_style.h"
#include "services/game_fonts.h"
#include "theme/app_theme.h"
#include "theme/color_scheme.h"
#include "theme/decoration_painter.h"
#include "widgets/box_shadow_effect.h"

namespace tavumo {
namespace {

constexpr int kButtonHeight = 40;

// The main action of a dialog: the gold scheme's filled button, a pill in its gold lettered dark;
// a disabled one is a faint grey with faint lettering, plainly out of reach.
class FilledButton : public QPushButton {
public:
    // Hover tracking makes Qt repaint as the pointer enters or leaves, which the lighter fill in
    // paintEvent() relies on. The bold font is set on the widget itself, so sizeHint() measures
    // the same lettering that is drawn.
    explicit FilledButton(const QString& label) : QPushButton(label) {
        setAttribute(Qt::WA_Hover);
        QFont bold = font();
        bold.setBold(true);
        setFont(bold);
    }

    // The 48 leaves 24 pixels on each side of the label: one that is 60 wide gives a button of 108
    // by 40.
    QSize sizeHint() const override {
        return {fontMetrics().horizontalAdvance(text()) + 48, kButtonHeight};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const ColorScheme& scheme = ColorScheme::gold();
        QColor fill = scheme.primary;
        QColor ink = scheme.onPrimary;
        // The order decides which state shows: disabled wins over pressed, and pressed over
        // hovered, since a pressed button is usually under the pointer too.
        if (!isEnabled()) {
            fill = scheme.disabledFill();
            ink = scheme.disabledLabel();
        } else if (isDown()) {
            fill = fill.darker(118);
        } else if (underMouse()) {
            fill = fill.lighter(108);
        }
        // The inset of one pixel keeps the smoothed edge inside the widget. At a height of 40 the
        // box is 38 high and the radius 19, which makes the ends half circles.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const qreal radius = box.height() / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(box, radius, radius);
        painter.setPen(ink);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

QPushButton* plainButton(const QString& label) {
    auto* button = new QPushButton(label);
    button->setFlat(true);
    // A minimum, not a fixed height, matched to the filled buttons so that both kinds line up in
    // one row.
    button->setMinimumHeight(kButtonHeight);
    return button;
}

// What both kinds of buttons share: the label is the button's name for screen readers too.
template <typename Button>
Button* named(Button* button, const QString& objectName) {
    button->setObjectName(objectName);
    // The text is copied once, so the label must be set before this call, and a later setText()
    // would leave the old name behind. Handing the button back in its own type lets creation and
    // naming stand in one expression.
    button->setAccessibleName(button->text());
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

const QColor kRedSymbol = QColor::fromRgba(0xFFFF4048);
const QColor kCreamSymbol = QColor::fromRgba(0xFFFFFAEF);

// One suit of the picker: a gold tile with the suit's symbol, named "Choose hearts" and so on.
class SuitTile : public QAbstractButton {
public:
    SuitTile(Suit suit, QWidget* parent) : QAbstractButton(parent), suit_(suit) {
        const QString suitName = QString::fromUtf8(name(suit));
        setObjectName(QStringLiteral("suit-") + suitName);
        setAccessibleName(QStringLiteral("Choose ") + suitName);
        setFixedSize(64, 64);
        setCursor(Qt::PointingHandCursor);
        // A widget cannot paint outside its own rectangle, so the effect draws the shadows while
        // paintEvent() draws only fill and border. Both take decoration(), which keeps their
        // outlines the same. The tile owns the effect once it is set.
        auto* shadows = new BoxShadowEffect(this);
        shadows->setDecoration(decoration());
        setGraphicsEffect(shadows);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = rect();
        DecorationPainter::paintFillAndBorder(painter, box, decoration());
        if (isDown()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(Qt::black, 0.18));
            // The radius repeats the 16 given in decoration(); change them together, or the dark
            // veil shows at the corners.
            painter.drawRoundedRect(box, 16, 16);
        }
        const bool red = suit_ == Suit::hearts || suit_ == Suit::diamonds;
        const TextStyle style{.color = red ? kRedSymbol : kCreamSymbol,
                              .size = 34,
                              .weight = 900,
                              .shadows = {{withAlpha(Qt::black, 0.54), {1, 2}, 2}},
                              // The game's default face has no suit symbols.
                              .family = GameFonts::kSymbolFamily};
        DecorationPainter::paintText(painter, box, Qt::AlignCenter,
                                     QString::fromUtf8(symbol(suit_)), style, font());
    }

private:
    static BoxDecoration decoration() { return AppTheme::goldButtonDecoration(16); }

    Suit suit_;
};

}  // namespace

// ---- what the cutter choice says ----------------------------------------------------------

CutterChoice CutterChoice::forCard(const GameState& state, PlayingCard seven) {
    const Player& you = state.humanPlayer();
    CutterChoice choice;
    // These are read once from the state, which is not changed. The choice is a snapshot and does
    // not follow later moves.
    choice.pointsAfter = state.scoreAfterRemovingCard(you, seven);
    choice.canSell = state.canSellCutter(you, seven);
    choice.canCut = state.canCut(you);

    QString text = QStringLiteral("Your hand would have %1 points after removing the 7. ")
                       .arg(choice.pointsAfter);
    if (choice.canCut) {
        text += QStringLiteral("You may cut and end the round.");
    } else {
        // With no reason given, value_or() leaves the sentence without an ending instead of
        // throwing.
        text += QStringLiteral("Cut unavailable: ") +
                QString::fromStdString(state.cutUnavailableReason(you).value_or(std::string()));
    }
    text += QStringLiteral(
        "\n\nSell: pick 2 cards now. The 7 then follows normal matching rules."
        "\nKeep: keep the 7 and continue your turn.");
    // Only the first reason that applies is told. With two cards pending on the opponent's turn,
    // the text speaks of the pick and not of the turn.
    if (!choice.canSell) {
        text += u'\n';
        if (state.pendingPickCount() > 0) {
            text += QStringLiteral("Answer the pending pick before selling.");
        } else if (!state.isHumanTurn()) {
            text += QStringLiteral("You can sell on your turn.");
        } else {
            text += QStringLiteral("Two cards must be available to sell.");
        }
    }
    choice.text = text;
    return choice;
}

// ---- the cutter choice --------------------------------------------------------------------

CutterChoiceDialog::CutterChoiceDialog(const CutterChoice& choice, QWidget* parent)
    : GameDialog(QStringLiteral("Play the cutter 7?"), false, parent) {
    setObjectName(QStringLiteral("cutter-choice"));
    text_ = setText(choice.text);

    keep_ = named(plainButton(QStringLiteral("KEEP")), QStringLiteral("cutter-keep"));
    sell_ = named(new FilledButton(QStringLiteral("SELL · PICK 2")), QStringLiteral("cutter-sell"));
    cut_ = named(new FilledButton(QStringLiteral("CUT")), QStringLiteral("cutter-cut"));
    // A disabled button ignores clicks, so an answer the rules forbid cannot be given. KEEP stays
    // enabled here, which leaves a way out when both others are off.
    sell_->setEnabled(choice.canSell);
    cut_->setEnabled(choice.canCut);

    const auto answerWith = [this](QPushButton* button, Answer answer) {
        // The answer is captured by value because the parameter is gone by the time of the click.
        // It is stored before accept(), so whatever the closing sets off already finds it.
        connect(button, &QPushButton::clicked, this, [this, answer] {
            answer_ = answer;
            accept();
        });
    };
    answerWith(keep_, Answer::keep);
    answerWith(sell_, Answer::sell);
    answerWith(cut_, Answer::cut);
    addAction(keep_, true);
    addAction(sell_);
    addAction(cut_);
}

void CutterChoiceDialog::keyPressEvent(QKeyEvent* event) {
    // Escape is the way out a player tries first: it keeps the seven, as KEEP does.
    if (event->key() == Qt::Key_Escape) {
        // The click takes the same path as the mouse. Repeats from a held key are swallowed, so an
        // Escape still down from before does not answer the question.
        if (!event->isAutoRepeat()) keep_->click();
        return;
    }
    GameDialog::keyPressEvent(event);
}

// ---- the pause dialog ---------------------------------------------------------------------

PauseDialog::PauseDialog(QWidget* parent)
    : GameDialog(QStringLiteral("Game paused"), true, parent) {
    setObjectName(QStringLiteral("pause-dialog"));
    menu_ = named(plainButton(QStringLiteral("MENU")), QStringLiteral("pause-menu"));
    resume_ = named(new FilledButton(QStringLiteral("RESUME")), QStringLiteral("pause-resume"));
    // As in the cutter dialog, the answer is stored before accept(). Closing by another route runs
    // neither handler and leaves answer_ as it was.
    connect(menu_, &QPushButton::clicked, this, [this] {
        answer_ = Answer::menu;
        accept();
    });
    connect(resume_, &QPushButton::clicked, this, [this] {
        answer_ = Answer::resume;
        accept();
    });
    addAction(menu_);
    addAction(resume_, true);
}

// ---- the suit picker ----------------------------------------------------------------------

SuitPickerPanel::SuitPickerPanel(std::function<void(const QString&)> onSelected, QWidget* parent)
    : QWidget(parent), onSelected_(std::move(onSelected)) {
    setObjectName(QStringLiteral("suit-picker"));
    const BoxDecoration panel = AppTheme::brownBarDecoration(22);
    const QMargins reach = visibleShadowReach(panel.shadows);
    setContentsMargins(reach);  // the panel is drawn inside, its shadows around it
    // The panel itself stays 390 wide and the shadows come on top: a reach of 10 on each side
    // makes the widget 410 wide.
    setFixedWidth(390 + reach.left() + reach.right());

    auto* title = new StyledLabel(QStringLiteral("CHOOSE SUIT"), AppTheme::pillTextStyle(24));
    title->setObjectName(QStringLiteral("suit-picker-title"));
    title->setAlignment(Qt::AlignCenter);
    // The label keeps room for its own shadow: take it from the spacing around it.
    const QMargins titleReach = title->contentsMargins();

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    // Equal stretches before, between and after the tiles share the spare width. Of 390, the side
    // margins take 48 and four tiles 256, so five gaps of about 17 remain.
    row->addStretch(1);
    for (const Suit suit : kAllSuits) {
        auto* tile = new SuitTile(suit, this);
        connect(tile, &QAbstractButton::clicked, this, [this, suit] { choose(suit); });
        // The index is the suit's enum value, not its place in kAllSuits; suitButton() looks it up
        // the same way.
        buttons_[static_cast<int>(suit)] = tile;
        row->addWidget(tile);
        row->addStretch(1);
    }

    auto* column = new QVBoxLayout(this);
    // A title that reserves 6 pixels above its text gets a margin of 18, so the text still sits 24
    // below the edge. A reserve above 24 gives 0, not a negative margin.
    column->setContentsMargins(24, std::max(0, 24 - titleReach.top()), 24, 24);
    column->setSpacing(0);
    column->addWidget(title);
    column->addSpacing(std::max(0, 20 - titleReach.bottom()));
    column->addLayout(row);
}

QAbstractButton* SuitPickerPanel::suitButton(Suit suit) const {
    return buttons_[static_cast<int>(suit)];
}

void SuitPickerPanel::setOnDone(std::function<void()> onDone) {
    onDone_ = std::move(onDone);
}

void SuitPickerPanel::choose(Suit suit) {
    // The choice may take the picker away with the page: nothing more is done then.
    const QPointer<SuitPickerPanel> alive(this);
    if (onSelected_) onSelected_(QString::fromUtf8(name(suit)));
    // The pointer turns null if the callback destroyed the panel. It has to be tested first,
    // because onDone_ is a member and is gone with it.
    if (alive && onDone_) onDone_();
}

void SuitPickerPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // This must be the decoration the constructor measured, since the margins hold room for just
    // its shadows.
    DecorationPainter::paintBox(painter, panelRect(), AppTheme::brownBarDecoration(22));
}

SuitPickerDialog::SuitPickerDialog(std::function<void(const QString&)> onSelected, QWidget* parent)
    : GameDialog(QStringLiteral("Choose suit"), false, parent) {
    setObjectName(QStringLiteral("suit-picker-dialog"));
    panel_ = new SuitPickerPanel(std::move(onSelected));
    panel_->setOnDone([this] {
        if (isVisible()) accept();  // unless the choice has closed it already
    });
    useOwnContent(panel_);
}

QRect SuitPickerDialog::panelRect() const {
    // Adds the panel's position in its parent: a rectangle starting at (10, 10) in a panel placed
    // at (20, 30) starts at (30, 40).
    return panel_->panelRect().translated(panel_->pos());
}

void SuitPickerDialog::showEvent(QShowEvent* event) {
    GameDialog::showEvent(event);
    // Comes after the base class has handled the event, so hearts ends up with the focus whatever
    // was focused there.
    panel_->suitButton(Suit::hearts)->setFocus(Qt::OtherFocusReason);
}

QAbstractButton* SuitPickerDialog::suitButton(Suit suit) const {
    return panel_->suitButton(suit);
}

void SuitPickerDialog::keyPressEvent(QKeyEvent* event) {
    const auto press = [](QAbstractButton* button) {
        if (button != nullptr && button->isEnabled()) button->click();
    };
    // A held letter or Enter must not choose a suit by repeating, so those repeats stop here.
    // Arrows may repeat, as they only move the focus.
    if (event->isAutoRepeat() && event->key() != Qt::Key_Left && event->key() != Qt::Key_Right &&
        event->key() != Qt::Key_Up && event->key() != Qt::Key_Down) {
        return;
    }
    // Without a focused tile this stays 0, so Enter takes the first suit of kAllSuits and the
    // arrows start from there.
    int at = 0;
    for (int i = 0; i < 4; ++i) {
        if (panel_->suitButton(kAllSuits[static_cast<std::size_t>(i)])->hasFocus()) at = i;
    }
    switch (event->key()) {
        case Qt::Key_H:
            // The click runs choose(), which may close the dialog or take it away, so each of
            // these cases returns at once and touches no member afterwards.
            press(panel_->suitButton(Suit::hearts));
            return;
        case Qt::Key_D:
            press(panel_->suitButton(Suit::diamonds));
            return;
        case Qt::Key_C:
            press(panel_->suitButton(Suit::clubs));
            return;
        case Qt::Key_S:
            press(panel_->suitButton(Suit::spades));
            return;
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down: {
            // Three steps forward among four are one step back, which avoids a negative index:
            // from 0, left gives (0 + 3) % 4 = 3, and from 3, right gives 0.
            const int step = event->key() == Qt::Key_Left || event->key() == Qt::Key_Up ? 3 : 1;
            panel_->suitButton(kAllSuits[static_cast<std::size_t>((at + step) % 4)])
                ->setFocus(Qt::OtherFocusReason);
            return;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            press(panel_->suitButton(kAllSuits[static_cast<std::size_t>(at)]));
            return;
        default:
            GameDialog::keyPressEvent(event);  // Escape ends in reject(), which ignores it
    }
}

}  // namespace tavumo

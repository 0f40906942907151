/*
 * Builds a scrolling page from a fixed table of texts and serves it from the keyboard. The
 * constructor stacks a title row over a scroll area, and sectionPanel turns each entry of
 * kSections into a panel whose pointer is kept in sectionPanels_. The title, that vector and BACK
 * form the ring that focusNextPrevChild walks, so page order and Tab order come from the same
 * table. BACK and Escape both end in close, which pops the page off its PageStack. Both build
 * methods must run before a key arrives, because they set the pointers that the handlers use
 * without a check.
 */
#include "screens/rules_screen.h"

#include "screens/page_stack.h"
#include "screens/pill_button.h"
#include "screens/screen_style.h"
#include "theme/app_theme.h"
#include "widgets/scroll_bar_look.h"
#include "widgets/wood_surface.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace tavumo {
namespace {

struct RulesSection {
    const char* heading;
    // The list only refers to its array of pointers. That array lives as long as kSections because
    // the table is initialised in place with nested braces; a list taken from a temporary would
    // dangle.
    std::initializer_list<const char*> lines;
};

// Each line is a paragraph of its own on the page, in this order.
const RulesSection kSections[] = {
    {"OBJECTIVE",
     {"Clear your hand first, or cut with the right 7 when your remaining points are below 20."}},
    {"SETUP",
     {"Classic mode uses a 52-card deck. Joker mode adds one red Joker and one black Joker.",
      "The deck is shuffled before every new game.",
      "Each player receives 7 cards. The table starts empty and the randomly chosen starter "
      "opens play.",
      "The bottom card sets the cutter suit for the round. If it is a 7, it is swapped with "
      "another card and returned to the deck."}},
    {"BASIC PLAY",
     {"Play a card matching the top discard by suit or value.",
      "Jokers match by color: red Joker on red cards, black Joker on black cards.",
      "You may draw from the deck on your turn, even when you hold a playable card.",
      "After drawing once, you may play or use the PASS button to pass."}},
    {"POWER CARDS",
     {"2: next player picks 2. It can be defended by any 2, a same-suit 3, or a same-color "
      "Joker.",
      "3: picks 3 in Joker mode only; ordinary in Classic mode.",
      "After any forced pick, the player who attacked plays next.",
      "A stronger pick card passes its full burden to the opponent.",
      "A weaker pick card reduces the burden, and the current player picks the difference.",
      "Red Joker: next player picks 5 and loses their turn.",
      "Black Joker: next player picks 5 and loses their turn.", "8 or Jack: play again.",
      "Other Aces: choose the next required suit.",
      "Ace of Spades: the master card in both modes. It silences any pick 2, 3 or Joker "
      "without drawing, then the opponent may play any card. No suit choice is needed.",
      "A Joker pick can be reduced by a same-color 2 or 3; an opposite-color Joker sends the "
      "full pick 5 back."}},
    {"CUT",
     {"Play a 7 matching the cutter suit to cut.",
      "That 7 must fit the table: the top card must match its suit or be another 7. It cannot "
      "bypass a pending pick or required suit.",
      "Your remaining hand score after playing that 7 must be below 20.",
      "Either player may cut, even during the other player's turn.",
      "When playing an unsold cutter 7, choose Cut, Sell, or Keep. Cut is allowed only below 20 "
      "points after removing the 7. At 20 or more, Cut is disabled.",
      "To play that 7 without cutting, you must sell it and pick 2 cards, even if you are "
      "below 20 points. It then follows normal matching rules for the round. Keeping costs "
      "nothing.",
      "A cut ends the round. Lowest remaining score wins."}},
    {"SCORING",
     {"4-10 score face value. Jack 11, Queen 12, King 13.",
      "Ace of Spades scores 60. Other Aces score 15. Two scores 20.",
      "Three scores 3 in Classic mode and 30 in Joker mode.", "Joker scores 50 in Joker mode."}},
    {"KEYS",
     {"Menu: Tab or the arrow keys move; Enter or Space opens. 1 opens Classic, 2 opens Joker, "
      "F1 these rules.",
      "Table: Left and Right move along your hand; Enter or Space plays the card.",
      "D draws a card or takes the pick. P passes. C cuts when a cut is possible.",
      "M mutes and unmutes the sounds. Escape pauses the game.",
      "T tells the table: the top card, the suit to play or the pick, the cutter suit, both "
      "players' cards and your points. On the result panel T tells the result again.",
      "Tab moves between your hand, the opponent's hand, the discard pile, the draw pile, the "
      "cutter card and the buttons.",
      "Suit choice: H, D, C or S, or the arrow keys and Enter.",
      "Cutter 7: Tab moves between the choices; Enter presses the one chosen, KEEP at first. "
      "Escape keeps the 7.",
      "Pause: Escape or Enter resumes. Result: Enter plays again, Escape returns to the menu.",
      "Anywhere: F11 switches full screen on and off. Ctrl+Q quits, as closing the window does."}},
};

// Width of the empty space right of the title that balances the pill on its left, so that
// the title sits near the middle of the page.
constexpr int kTitleBalance = 110;

// The panel is returned without a parent, and the layout the caller adds it to gives it one. The
// labels are adopted the same way when they join column, which already belongs to the panel.
QWidget* sectionPanel(const RulesSection& section) {
    auto* panel = new DecoratedPanel(AppTheme::brownBarDecoration(18));
    // The heading becomes a name without spaces: "BASIC PLAY" gives "basic-play". Rewording a
    // heading therefore renames its panel.
    panel->setObjectName(QString::fromUtf8(section.heading).toLower().replace(u' ', u'-'));
    auto* column = new QVBoxLayout(panel);
    // These margins start inside the panel's own contents margins, which hold its shadows, so the
    // text keeps 16 pixels from the edge of the drawn box and not of the widget.
    column->setContentsMargins(16, 12, 16, 14);
    column->setSpacing(6);

    auto* heading =
        new StyledLabel(QString::fromUtf8(section.heading), AppTheme::pillTextStyle(17));
    column->addWidget(heading);
    // Read as one stop of the keyboard: the heading, then its lines in order.
    makeReadable(panel, QAccessible::StaticText);
    // Setting the name raises an accessible event, so this has to come after makeReadable has
    // stored the role.
    panel->setAccessibleName(heading->text());
    QStringList lines;
    for (const char* text : section.lines) lines.append(QString::fromUtf8(text));
    // The line labels are no Tab stops, so the whole section must be readable from the panel. Each
    // line ends in a full stop, which lets a single space join them into separate sentences.
    panel->setAccessibleDescription(lines.join(u' '));
    for (const char* text : section.lines) {
        auto* line = new QLabel(QString::fromUtf8(text));
        // The area has no horizontal bar, so a line that did not wrap would run out of view in a
        // narrow window.
        line->setWordWrap(true);
        line->setTextFormat(Qt::PlainText);
        QFont font = line->font();
        font.setPixelSize(13);
        line->setFont(font);
        QPalette palette = line->palette();
        palette.setColor(QPalette::WindowText, withAlpha(AppTheme::kOffWhite, 0.92));
        line->setPalette(palette);
        column->addWidget(line);
    }
    return panel;
}

}  // namespace

RulesScreen::RulesScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rules-screen"));

    auto* wood = new WoodSurface;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(wood);

    auto* content = new QWidget;
    wood->setContent(content);
    auto* page = new QVBoxLayout(content);
    // No margin at the bottom: the sections scroll right to the lower edge, and the room after the
    // last one is part of the scrolled content.
    page->setContentsMargins(16, 12, 16, 0);
    page->setSpacing(10);

    // The title row stays in place while the sections scroll beneath it.
    page->addLayout(buildTitleRow());

    // The stretch factor hands all spare height to the scroll area, so the title row keeps its
    // natural height.
    page->addWidget(buildSections(), 1);
}

QHBoxLayout* RulesScreen::buildTitleRow() {
    auto* titleRow = new QHBoxLayout;
    // The pill lines up with the panels below, whose shadows lie inside them.
    const QMargins panelShadows = visibleShadowReach(AppTheme::brownBarDecoration(18).shadows);
    // The decoration measured here has to be the one sectionPanel uses, radius included, or the
    // pill and the panels drift apart.
    titleRow->setContentsMargins(panelShadows.left(), 0, panelShadows.right(), 0);
    back_ = new PillButton(QStringLiteral("BACK"), ScreenIcon::arrowBack);
    back_->setObjectName(QStringLiteral("rules-back"));
    connect(back_, &PillButton::clicked, this, &RulesScreen::close);
    titleRow->addWidget(back_);
    // The page opens on its title, which a screen reader announces as the page's heading. Made
    // readable before it has a text: a label's first text already fixes how it is read.
    title_ = new StyledLabel(QString(), AppTheme::titleTextStyle().withSize(30));
    auto* title = title_;
    makeReadable(title, QAccessible::Heading);
    title->setText(QStringLiteral("HOW TO PLAY"));
    title->setObjectName(QStringLiteral("rules-title"));
    title->setAlignment(Qt::AlignCenter);
    title->setAccessibleName(QStringLiteral("How to play"));
    // Focus given to the page itself lands on the title, which is how the keyboard starts at the
    // first stop of the Tab ring.
    setFocusProxy(title);
    titleRow->addWidget(title, 1);
    titleRow->addSpacing(kTitleBalance);
    return titleRow;
}

QScrollArea* RulesScreen::buildSections() {
    auto* sections = new QWidget;
    sections->setObjectName(QStringLiteral("rules-sections"));
    auto* column = new QVBoxLayout(sections);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);  // the panels' shadows already part them
    for (const RulesSection& section : kSections) {
        QWidget* panel = sectionPanel(section);
        // The vector only borrows the panels, which belong to the scrolled widget. Its order is
        // the order of reading, so push and layout insertion must stay together.
        sectionPanels_.push_back(panel);
        column->addWidget(panel);
    }
    // When the window is taller than the text, this takes the surplus height, which would
    // otherwise be spread over the panels.
    column->addStretch(1);

    sections_ = new QScrollArea;
    sections_->setObjectName(QStringLiteral("rules-scroll"));
    // The content gets its layout before it is handed over, and the area owns it from here on.
    sections_->setWidget(sections);
    // The content follows the width of the viewport, which is what makes the lines wrap anew when
    // the window changes size.
    sections_->setWidgetResizable(true);
    sections_->setFrameShape(QFrame::NoFrame);
    sections_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This must follow setWidget, which switches the content's background fill on; makeTransparent
    // switches it off again.
    makeTransparent(sections_);
    // The sections are read one by one; the area itself is no stop of the keyboard.
    sections_->setFocusPolicy(Qt::NoFocus);
    // The bar in the page's colours: the sections' gold edge on their dark panel.
    ScrollBarLook{.track = withAlpha(QColor::fromRgba(0xFF152420), 0.7),
                  .thumb = withAlpha(AppTheme::kJesterGold, 0.5),
                  .thumbActive = withAlpha(AppTheme::kJesterGold, 0.85)}
        .applyTo(sections_->verticalScrollBar());
    return sections_;
}

void RulesScreen::keyPressEvent(QKeyEvent* event) {
    // The BACK pill takes Space itself, as every button does; Enter on it and Escape anywhere
    // close the page too.
    QScrollBar* bar = sections_->verticalScrollBar();
    // Keys arrive here when the focused child leaves them unhandled. The title and BACK lie
    // outside the scroll area, so with either focused the scrolling keys would never reach it;
    // they are sent to its bar by hand.
    switch (event->key()) {
        case Qt::Key_Escape:
            close();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (back_->hasFocus()) {
                back_->click();
                return;
            }
            // Enter on the title or a section has no meaning here and goes on to the base class,
            // which leaves it for the parent.
            break;
        case Qt::Key_Up:
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
            return;
        case Qt::Key_Down:
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            return;
        case Qt::Key_PageUp:
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            return;
        case Qt::Key_PageDown:
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            return;
        case Qt::Key_Home:
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
            return;
        case Qt::Key_End:
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
            return;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

// Tab reads the page in order: the title, each section, then BACK, and round again.
bool RulesScreen::focusNextPrevChild(bool next) {
    std::vector<QWidget*> stops{title_};
    stops.insert(stops.end(), sectionPanels_.begin(), sectionPanels_.end());
    stops.push_back(back_);
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    const auto at = std::find(stops.begin(), stops.end(), QApplication::focusWidget());
    // With the focus on none of the stops, Tab starts at the title and Shift+Tab at BACK.
    std::ptrdiff_t to = next ? 0 : count - 1;
    // Going back adds count - 1 instead of subtracting 1, so the remainder never turns negative.
    // With seven sections there are nine stops: back from the title is (0 + 8) % 9 = 8, which is
    // BACK, and forward from BACK is (8 + 1) % 9 = 0.
    if (at != stops.end()) to = ((at - stops.begin()) + (next ? 1 : count - 1)) % count;
    QWidget* stop = stops[static_cast<std::size_t>(to)];
    stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Only the sections can be scrolled out of sight; the title and BACK are not inside the
    // scrolled widget.
    if (sections_->widget()->isAncestorOf(stop)) sections_->ensureWidgetVisible(stop, 0, 0);
    // Reporting the move as done keeps Qt from looking for a next widget itself, so Tab never
    // leaves the page.
    return true;
}

// Hides QWidget::close, which is not virtual: calls within this class come here, while a call
// through a QWidget pointer would still close the widget. Without a stack around the page nothing
// happens.
void RulesScreen::close() {
    if (PageStack* stack = PageStack::of(this)) stack->pop();
}

}  // namespace tavumo

// The rules page: its sections and lines exactly as the game states its rules, then the keys,
// each line a paragraph of its own, and a title row that stays while the sections scroll.

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <typeinfo>

#include "screen_test_support.h"
#include "screens/page_stack.h"
#include "screens/pill_button.h"
#include "screens/rules_screen.h"
#include "screens/screen_style.h"
#include "theme/app_theme.h"
#include "widgets/held_keys.h"

namespace tavumo {
namespace {

using namespace testing_support;

// Every text of the page in reading order: the title, then each section's heading and lines.
QStringList textsInOrder(const QWidget* page) {
    QStringList texts;
    for (const QLabel* label : page->findChildren<QLabel*>()) texts << label->text();
    return texts;
}

TEST(RulesScreen, SectionsInOrderWithTheirLineCounts) {
    RulesScreen page;
    const QStringList texts = textsInOrder(&page);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first(), QStringLiteral("HOW TO PLAY"));

    const QStringList headings = {QStringLiteral("OBJECTIVE"),  QStringLiteral("SETUP"),
                                  QStringLiteral("BASIC PLAY"), QStringLiteral("POWER CARDS"),
                                  QStringLiteral("CUT"),        QStringLiteral("SCORING"),
                                  QStringLiteral("KEYS")};
    const std::vector<int> lineCounts = {1, 4, 4, 11, 7, 4, 10};
    qsizetype at = 1;
    for (qsizetype i = 0; i < headings.size(); ++i) {
        ASSERT_LT(at, texts.size());
        EXPECT_EQ(texts[at], headings[i]);
        const qsizetype next =
            i + 1 < headings.size() ? texts.indexOf(headings[i + 1]) : texts.size();
        EXPECT_EQ(next - at - 1, lineCounts[static_cast<std::size_t>(i)])
            << headings[i].toStdString();
        at = next;
    }
}

struct LineCase {
    const char* heading;
    int index;  // of the line within its section, from 0
    const char* line;
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.heading << ' ' << c.index;
}

class RulesLines : public testing::TestWithParam<LineCase> {};

TEST_P(RulesLines, ReadExactlyAsWritten) {
    RulesScreen page;
    const QStringList texts = textsInOrder(&page);
    const qsizetype heading = texts.indexOf(QString::fromUtf8(GetParam().heading));
    ASSERT_GE(heading, 0);
    ASSERT_LT(heading + 1 + GetParam().index, texts.size());
    EXPECT_EQ(texts[heading + 1 + GetParam().index].toStdString(), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    KeyLines, RulesLines,
    testing::Values(
        LineCase{"OBJECTIVE", 0,
                 "Clear your hand first, or cut with the right 7 when your remaining points are "
                 "below 20."},
        LineCase{"SETUP", 3,
                 "The bottom card sets the cutter suit for the round. If it is a 7, it is swapped "
                 "with another card and returned to the deck."},
        LineCase{"BASIC PLAY", 3,
                 "After drawing once, you may play or use the PASS button to pass."},
        LineCase{"POWER CARDS", 0,
                 "2: next player picks 2. It can be defended by any 2, a same-suit 3, or a "
                 "same-color Joker."},
        LineCase{"POWER CARDS", 6, "Black Joker: next player picks 5 and loses their turn."},
        LineCase{"POWER CARDS", 9,
                 "Ace of Spades: the master card in both modes. It silences any pick 2, 3 or Joker "
                 "without drawing, then the opponent may play any card. No suit choice is "
                 "needed."},
        LineCase{"CUT", 3, "Either player may cut, even during the other player's turn."},
        LineCase{"CUT", 5,
                 "To play that 7 without cutting, you must sell it and pick 2 cards, even if you "
                 "are below 20 points. It then follows normal matching rules for the round. "
                 "Keeping costs nothing."},
        LineCase{"SCORING", 0, "4-10 score face value. Jack 11, Queen 12, King 13."},
        LineCase{"SCORING", 3, "Joker scores 50 in Joker mode."},
        LineCase{"KEYS", 0,
                 "Menu: Tab or the arrow keys move; Enter or Space opens. 1 opens Classic, 2 "
                 "opens Joker, F1 these rules."},
        LineCase{"KEYS", 2,
                 "D draws a card or takes the pick. P passes. C cuts when a cut is possible."},
        LineCase{"KEYS", 4,
                 "T tells the table: the top card, the suit to play or the pick, the cutter suit, "
                 "both players' cards and your points. On the result panel T tells the result "
                 "again."},
        LineCase{"KEYS", 8,
                 "Pause: Escape or Enter resumes. Result: Enter plays again, Escape returns to the "
                 "menu."},
        LineCase{"KEYS", 9,
                 "Anywhere: F11 switches full screen on and off. Ctrl+Q quits, as closing the "
                 "window does."}));

// The keys have a panel of their own after the last section of the rules, headed in the same
// lettering as every section.
TEST(RulesScreen, KeysPanelFollowsTheRulesInTheSameLook) {
    RulesScreen page;
    showAndWait(&page, {800, 480});
    const QWidget* scoring = find(&page, QStringLiteral("scoring"));
    const QWidget* keys = find(&page, QStringLiteral("keys"));
    ASSERT_TRUE(scoring && keys);
    EXPECT_EQ(keys->parentWidget(), scoring->parentWidget());
    EXPECT_GE(keys->y(), scoring->geometry().bottom());
    EXPECT_EQ(keys->width(), scoring->width());
    EXPECT_EQ(typeid(*keys), typeid(*scoring));

    const auto headingOf = [](const QWidget* panel) {
        return qobject_cast<const StyledLabel*>(panel->findChildren<QLabel*>().value(0));
    };
    const StyledLabel* heading = headingOf(keys);
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(headingOf(scoring), nullptr);
    EXPECT_EQ(heading->text(), QStringLiteral("KEYS"));
    EXPECT_TRUE(heading->style() == headingOf(scoring)->style());
}

TEST(RulesScreen, LongLinesWrapInsideTheirPanelsAndTheTitleRowStaysWhileScrolling) {
    RulesScreen page;
    showAndWait(&page, {800, 480});
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        if (label->text().size() < 60) continue;
        EXPECT_TRUE(label->wordWrap()) << label->text().toStdString();
        EXPECT_LE(label->mapTo(&page, QPoint(label->width(), 0)).x(), page.width());
    }

    QScrollArea* area = page.sectionsArea();
    ASSERT_GT(area->verticalScrollBar()->maximum(), 0) << "six sections fit in 480 pixels?";
    const QPoint backBefore = page.backButton()->mapTo(&page, QPoint());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_EQ(page.backButton()->mapTo(&page, QPoint()), backBefore);
    EXPECT_TRUE(page.backButton()->isVisible());
    EXPECT_EQ(page.backButton()->accessibleName(), QStringLiteral("BACK"));
}

// The sections' scroll bar is drawn in the page's gold over its dark panel, not in the toolkit's
// grey: its thumb, at the top of the bar while the page is at its start, is gold.
TEST(RulesScreen, ScrollBarTakesThePagesGold) {
    RulesScreen page;
    showAndWait(&page, {800, 480});
    QScrollBar* bar = page.sectionsArea()->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    ASSERT_EQ(bar->value(), 0);
    const QImage picture = bar->grab().toImage();
    const QColor thumb = picture.pixelColor(picture.width() / 2, 12);
    // Gold, a little deepened by the dark track under the half-clear thumb.
    EXPECT_NEAR(thumb.hsvHue(), AppTheme::kJesterGold.hsvHue(), 8);
    EXPECT_GT(thumb.hsvSaturationF(), 0.5);
    EXPECT_LE(bar->width(), 12);  // slim, without arrow buttons
}

// ---- read with the keyboard ---------------------------------------------------------------

// What a screen reader reads of a widget: its role, name and description.
struct Read {
    QAccessible::Role role;
    QString name;
    QString description;
    bool operator==(const Read&) const = default;
};

void PrintTo(const Read& r, std::ostream* out) {
    *out << r.role << " '" << r.name.toStdString() << "' '" << r.description.toStdString() << "'";
}

Read readOf(QWidget* widget) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    if (node == nullptr) return {QAccessible::NoRole, {}, {}};
    return {node->role(), node->text(QAccessible::Name), node->text(QAccessible::Description)};
}

// The page opens with the keyboard on its title, a heading a screen reader announces; Tab then
// reads every section in order, its heading and its lines, comes to BACK and goes round.
TEST(RulesScreen, OpensOnItsTitleAndTabReadsEverySectionInOrder) {
    PageStack stack;
    stack.push(new QWidget);
    auto* page = new RulesScreen;
    stack.push(page);
    showAndWait(&stack, {800, 480});
    stack.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&stack));
    EXPECT_EQ(stack.focusWidget(), page->title());
    EXPECT_EQ(readOf(page->title()),
              (Read{QAccessible::Heading, QStringLiteral("How to play"), QString()}));

    const QStringList texts = textsInOrder(page);
    QList<Read> expected;
    for (const char* heading :
         {"OBJECTIVE", "SETUP", "BASIC PLAY", "POWER CARDS", "CUT", "SCORING", "KEYS"}) {
        const qsizetype at = texts.indexOf(QString::fromUtf8(heading));
        ASSERT_GE(at, 0);
        QStringList lines;
        for (qsizetype i = at + 1; i < texts.size() && texts[i] != texts[i].toUpper(); ++i) {
            lines << texts[i];
        }
        expected.append({QAccessible::StaticText, QString::fromUtf8(heading), lines.join(u' ')});
    }
    expected.append({QAccessible::Button, QStringLiteral("BACK"), QString()});
    expected.append(readOf(page->title()));

    QList<Read> heard;
    QScrollBar* bar = page->sectionsArea()->verticalScrollBar();
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(stack.focusWidget(), Qt::Key_Tab);
        QWidget* stop = stack.focusWidget();
        heard.append(readOf(stop));
        // A section the keyboard is on is scrolled into sight.
        if (page->sectionsArea()->widget()->isAncestorOf(stop)) {
            const QRect shown = page->sectionsArea()->viewport()->rect();
            const QRect at(stop->mapTo(page->sectionsArea()->viewport(), QPoint()), stop->size());
            EXPECT_TRUE(shown.intersects(at)) << heard.back().name.toStdString();
        }
    }
    EXPECT_EQ(heard, expected);
    EXPECT_GT(bar->maximum(), 0);
    QTest::keyClick(stack.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(stack.focusWidget(), page->backButton());
}

// Held, the paging keys and the arrows scroll on, one step for every repeat the window system
// sends.
TEST(RulesScreen, HeldPagingKeysAndArrowsScrollOnWithEveryRepeat) {
    HeldKeys::install(*qApp);
    PageStack stack;
    stack.push(new QWidget);
    auto* page = new RulesScreen;
    stack.push(page);
    showAndWait(&stack, {800, 480});
    QScrollBar* bar = page->sectionsArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 3 * bar->pageStep());
    struct Held {
        int key;
        int from;
        int to;
    };
    for (const Held& held : {Held{Qt::Key_PageDown, 0, 3 * bar->pageStep()},
                             Held{Qt::Key_PageUp, 3 * bar->pageStep(), 0},
                             Held{Qt::Key_Down, 0, 3 * bar->singleStep()},
                             Held{Qt::Key_Up, 3 * bar->singleStep(), 0}}) {
        SCOPED_TRACE(held.key);
        bar->setValue(held.from);
        QTest::keyPress(stack.focusWidget(), static_cast<Qt::Key>(held.key));
        for (int i = 0; i < 2; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, held.key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(stack.focusWidget(), &repeat);
        }
        QTest::keyRelease(stack.focusWidget(), static_cast<Qt::Key>(held.key));
        EXPECT_EQ(bar->value(), held.to);
    }
}

}  // namespace
}  // namespace tavumo

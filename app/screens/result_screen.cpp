/*
 * Covers its parent with a dark layer and shows the outcome of a round on a centred panel. The
 * constructor builds everything from the winner's name, the scores and the cut flag, and nothing
 * is updated afterwards except the size and the icon's visibility. The two callbacks go into the
 * two buttons, and the keyboard clicks those same buttons, so both routes run the same code. The
 * class does not close itself when a button is pressed.
 */
#include "screens/result_screen.h"

#include "screens/screen_icons.h"
#include "screens/screen_style.h"
#include "theme/app_theme.h"
#include "widgets/game_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

namespace tavumo {
namespace {

const QColor kLightGold = QColor::fromRgba(0xFFFFE28A);
const QColor kLossRed = QColor::fromRgba(0xFFFF4048);
constexpr int kPanelWidth = 430;

// The rounded box that holds both scores: a dark, see-through fill with a faint gold edge.
class ScoreBox : public QWidget {
public:
    ScoreBox() { setObjectName(QStringLiteral("score-box")); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor edge = kLightGold;
        edge.setAlphaF(0.22F);
        painter.setPen(QPen(edge, 1));
        painter.setBrush(QColor(0, 0, 0, 71));
        // The half pixel inset puts the one pixel edge on pixel centres, so it stays sharp and
        // inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
};

class Divider : public QWidget {
public:
    Divider() { setFixedSize(1, 64); }

protected:
    void paintEvent(QPaintEvent*) override {
        QColor line = kLightGold;
        line.setAlphaF(0.25F);
        QPainter(this).fillRect(rect(), line);
    }
};

// The column is named after its label, "score-you" or "score-opponent", while both figures are
// called "score", so a figure has to be looked up within its column. The caller's layout takes
// over the returned widget.
QWidget* scoreColumn(const QString& label, int score, bool winner) {
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("score-") + label.toLower());
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* caption = new StyledLabel(label, AppTheme::pillTextStyle(12));
    caption->setAlignment(Qt::AlignHCenter);
    layout->addWidget(caption, 0, Qt::AlignHCenter);

    TextStyle figure;
    figure.color = winner ? kLightGold : AppTheme::kOffWhite;
    figure.size = 30;
    figure.weight = QFont::Black;
    auto* value = new StyledLabel(QString::number(score), figure);
    value->setObjectName(QStringLiteral("score"));
    value->setAlignment(Qt::AlignHCenter);
    layout->addWidget(value, 0, Qt::AlignHCenter);

    if (winner) {
        auto* mark = new StyledLabel(QStringLiteral("WINNER"), AppTheme::pillTextStyle(10));
        mark->setObjectName(QStringLiteral("winner-mark"));
        mark->setAlignment(Qt::AlignHCenter);
        layout->addWidget(mark, 0, Qt::AlignHCenter);
    }
    return column;
}

}  // namespace

// The match is exact and case-sensitive: "YOU" or an empty name counts as a loss. The scores play
// no part, and there is no separate outcome for a draw.
bool ResultScreen::isWin(const QString& winnerName) {
    return winnerName == QStringLiteral("You");
}

ResultScreen::ResultScreen(const QString& winnerName, int playerScore, int opponentScore,
                           bool wasCut, std::function<void()> onPlayAgain,
                           std::function<void()> onMenu, QWidget* parent)
    : QWidget(parent), won_(isWin(winnerName)) {
    setObjectName(QStringLiteral("result-screen"));
    // With a parent, the screen takes its whole area at once and watches it for later size
    // changes; without one, it keeps its own geometry.
    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }

    auto* decorated = new DecoratedPanel(AppTheme::brownBarDecoration(24));
    decorated->setObjectName(QStringLiteral("result-panel"));
    // The panel's own margins are added so that 430 pixels remain between them: with margins of 20
    // on each side the widget is 470 wide.
    decorated->setFixedWidth(kPanelWidth + decorated->contentsMargins().left() +
                             decorated->contentsMargins().right());
    panel_ = decorated;

    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(24, 22, 24, 28);
    // The lettering keeps room for its glow, which already spaces the items.
    column->setSpacing(4);

    const QColor accent = won_ ? kLightGold : kLossRed;
    auto* icon = new IconView(won_ ? ScreenIcon::trophy : ScreenIcon::flag, 54, accent);
    icon->setObjectName(QStringLiteral("result-icon"));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    icon_ = icon;

    auto* title = new StyledLabel(won_ ? QStringLiteral("YOU WIN!") : QStringLiteral("YOU LOSE"),
                                  AppTheme::titleTextStyle().withSize(34).withColor(accent));
    title->setObjectName(QStringLiteral("result-title"));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title, 0, Qt::AlignHCenter);

    if (wasCut) {
        auto* badge = new DecoratedPanel(AppTheme::redButtonDecoration(18));
        badge->setObjectName(QStringLiteral("cut-badge"));
        auto* badgeLayout = new QHBoxLayout(badge);
        badgeLayout->setContentsMargins(14, 3, 14, 3);
        badgeLayout->addWidget(new StyledLabel(QStringLiteral("CUT"), AppTheme::pillTextStyle(14)));
        column->addWidget(badge, 0, Qt::AlignHCenter);
    }

    auto* scores = new ScoreBox;
    auto* row = new QHBoxLayout(scores);
    row->setContentsMargins(12, 12, 12, 12);
    // Three items spread evenly: equal stretches around and between them.
    row->addStretch(1);
    // The winner's column has an extra line below its figure. Aligning both columns at the top
    // keeps captions and figures level; centring would push the shorter one down. The flags are
    // opposites, so exactly one column is marked.
    row->addWidget(scoreColumn(QStringLiteral("YOU"), playerScore, won_), 0, Qt::AlignTop);
    row->addStretch(1);
    row->addWidget(new Divider, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(scoreColumn(QStringLiteral("OPPONENT"), opponentScore, !won_), 0, Qt::AlignTop);
    row->addStretch(1);
    column->addWidget(scores);

    // Red to go on at this table, gold to leave it.
    playAgain_ = new GameButton(QStringLiteral("PLAY AGAIN"), std::move(onPlayAgain), false);
    playAgain_->setObjectName(QStringLiteral("play-again"));
    menu_ = new GameButton(QStringLiteral("MENU"), std::move(onMenu), true);
    menu_->setObjectName(QStringLiteral("menu"));
    auto* buttons = new QHBoxLayout;
    // The buttons' shadows fall around them: room for them between and above.
    buttons->setSpacing(24);
    buttons->addStretch(1);
    buttons->addWidget(playAgain_);
    buttons->addWidget(menu_);
    buttons->addStretch(1);
    column->addSpacing(16);
    column->addLayout(buttons);

    auto* centre = new QVBoxLayout(this);
    // The panel's own edge and shadow keep it off the window's edge.
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addStretch(1);
    centre->addWidget(panel_, 0, Qt::AlignHCenter);
    centre->addStretch(1);
}

void ResultScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The height the panel asks for with its icon, whether the icon shows now or not.
    const int iconRoom = icon_->sizeHint().height() + panel_->layout()->spacing();
    const int whole = panel_->sizeHint().height() + (icon_->isHidden() ? iconRoom : 0);
    icon_->setHidden(whole > height());
}

void ResultScreen::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 184));  // black at 72%
}

// Every tap that misses the panel ends here and goes no further.
void ResultScreen::mousePressEvent(QMouseEvent* event) {
    // Qt offers an ignored mouse or wheel event to the parent widget, here the covered page, so
    // these handlers accept theirs.
    event->accept();
}
void ResultScreen::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}
void ResultScreen::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}
void ResultScreen::wheelEvent(QWheelEvent* event) {
    event->accept();
}

void ResultScreen::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A held key answers once.
            if (!event->isAutoRepeat()) (menu_->hasFocus() ? menu_ : playAgain_)->click();
            return;
        case Qt::Key_Escape:
            // Repeats of a held Escape are dropped, but still end here and do not reach the base
            // class.
            if (!event->isAutoRepeat()) menu_->click();  // the round is already counted
            return;

        default:
            QWidget::keyPressEvent(event);
    }
}

bool ResultScreen::eventFilter(QObject* watched, QEvent* event) {
    // Laid over a page, it keeps covering the whole page.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // The new geometry leads to resizeEvent, which decides again whether the icon fits.
        setGeometry(parentWidget()->rect());
    }
    // The event is only observed: the base class returns false, so the parent still handles its
    // own resize.
    return QWidget::eventFilter(watched, event);
}

}  // namespace tavumo

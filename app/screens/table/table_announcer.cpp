#include "screens/table/table_announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "models/game_state.h"
#include "widgets/playing_card_widget.h"

namespace tavumo {
namespace {

// A notification named by the last announcement; nothing to press, nothing to focus.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(TableAnnouncer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<TableAnnouncer*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = false;
        return state;
    }
};

QAccessibleInterface* announcerAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(TableAnnouncer::staticMetaObject.className())) {
        if (auto* announcer = qobject_cast<TableAnnouncer*>(object)) {
            return new AnnouncerAccessible(announcer);
        }
    }
    return nullptr;
}

}  // namespace

TableAnnouncer::TableAnnouncer(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(announcerAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("table-announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Shown (a hidden element is not read), but one pixel that paints nothing.
    setGeometry(0, 0, 1, 1);
}

void TableAnnouncer::announce(const QString& text) {
    if (silenced_ || text.isEmpty()) return;
    text_ = text;
    // The name first, then "shown": a screen reader speaks a notification as it shows, and
    // reads its name then.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    Q_EMIT announced(text_);
}

void TableAnnouncer::announceStatus(const QString& text) {
    if (silenced_ || text == status_) return;
    status_ = text;
    announce(text);
}

void TableAnnouncer::announceOpponentPlay(const GameState& state, PlayingCard card) {
    announce(opponentPlayText(state, card));
}

void TableAnnouncer::announceOpponentDraw(int count) {
    announce(opponentDrawText(count));
}

void TableAnnouncer::silence() {
    silenced_ = true;
}

QString TableAnnouncer::opponentPlayText(const GameState& state, PlayingCard card) {
    // The computer cuts whenever it can, by flying its cutting seven to the table.
    const Player& opponent = state.aiPlayer();
    if (state.canCut(opponent) && state.cutCardFor(opponent) == card) {
        return QStringLiteral("Opponent cut");
    }
    return QStringLiteral("Opponent played the ") + PlayingCardWidget::semanticLabel(card);
}

QString TableAnnouncer::opponentDrawText(int count) {
    return count <= 1 ? QStringLiteral("Opponent drew a card")
                      : QStringLiteral("Opponent drew %1 cards").arg(count);
}

}  // namespace tavumo

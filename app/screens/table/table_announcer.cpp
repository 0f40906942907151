#include "screens/table/table_announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

#include <utility>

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
    if (moves_.isEmpty() && pendingStatus_.isEmpty()) {
        QTimer::singleShot(0, this, [this] { deliver(); });
    }
    moves_.append(text);
}

void TableAnnouncer::announceStatus(const QString& text) {
    if (silenced_ || text == status_) return;
    status_ = text;
    if (text.isEmpty()) return;
    if (moves_.isEmpty() && pendingStatus_.isEmpty()) {
        QTimer::singleShot(0, this, [this] { deliver(); });
    }
    pendingStatus_ = text;
}

void TableAnnouncer::announceOpponentDraw(int count) {
    announce(opponentDrawText(count));
}

void TableAnnouncer::deliver() {
    QStringList pieces = std::exchange(moves_, {});
    if (!pendingStatus_.isEmpty()) pieces.append(std::exchange(pendingStatus_, {}));
    if (silenced_ || pieces.isEmpty()) return;
    text_ = joined(pieces);
    // The name first, then "shown": a screen reader speaks a notification as it shows, and
    // reads its name then.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    Q_EMIT announced(text_);
}

QString TableAnnouncer::joined(const QStringList& pieces) {
    QString text;
    for (const QString& piece : pieces) {
        if (!text.isEmpty()) {
            const QChar last = text.back();
            if (last != u'.' && last != u'!' && last != u'?') text.append(u'.');
            text.append(u' ');
        }
        text.append(piece);
    }
    return text;
}

void TableAnnouncer::silence() {
    silenced_ = true;
    moves_.clear();
    pendingStatus_.clear();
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

#include "screens/table/table_announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <array>
#include <utility>

#include "models/game_state.h"
#include "widgets/playing_card_widget.h"

namespace tavumo {
namespace {

// One announcement's element: its text never changes, and it is never hidden.
class AnnouncementNote : public QWidget {
public:
    AnnouncementNote(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
        setObjectName(QStringLiteral("table-announcement"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        born_.start();
    }
    const QString& text() const { return text_; }
    qint64 age() const { return born_.elapsed(); }

private:
    QString text_;
    QElapsedTimer born_;
};

// A notification named by its announcement; nothing to press, nothing to focus.
class NoteAccessible : public QAccessibleWidget {
public:
    explicit NoteAccessible(AnnouncementNote* note)
        : QAccessibleWidget(note, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<AnnouncementNote*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = false;
        return state;
    }
};

QAccessibleInterface* noteAccessibleFactory(const QString& className, QObject* object) {
    // The note has no meta-object of its own: it is asked for as a QWidget.
    if (className == QLatin1String("QWidget")) {
        if (auto* note = dynamic_cast<AnnouncementNote*>(object)) return new NoteAccessible(note);
    }
    return nullptr;
}

// The short forms of the status line ("10♦", "JOKER★") and how they are said.
const std::vector<std::pair<QString, QString>>& cardWords() {
    static const std::vector<std::pair<QString, QString>> words = [] {
        std::vector<std::pair<QString, QString>> all;
        for (const Suit suit : {Suit::hearts, Suit::diamonds, Suit::clubs, Suit::spades}) {
            for (int v = static_cast<int>(CardValue::ace); v <= static_cast<int>(CardValue::king);
                 ++v) {
                const PlayingCard card(suit, static_cast<CardValue>(v));
                all.emplace_back(QString::fromStdString(card.toString()),
                                 QStringLiteral("the ") + PlayingCardWidget::semanticLabel(card));
            }
        }
        // The status line does not tell a Joker's colour.
        all.emplace_back(QString::fromStdString(PlayingCard::joker(JokerColor::red).toString()),
                         QStringLiteral("a Joker"));
        // "10♦" before "0♦" could match inside it (no such card, but longest first all the same).
        std::sort(all.begin(), all.end(),
                  [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
        return all;
    }();
    return words;
}

// The sentences of a text, each with its closing mark.
QStringList sentencesOf(const QString& text) {
    static const QRegularExpression end(QStringLiteral("(?<=[.!?])\\s+"));
    QStringList sentences = text.split(end, Qt::SkipEmptyParts);
    for (QString& sentence : sentences) sentence = sentence.trimmed();
    return sentences;
}

// Who did what, as far as telling a move twice goes: "Opponent play", "You draw".
QString moveKey(const QString& sentence) {
    const QStringList words = sentence.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2) return {};
    QString verb = words[1];
    while (!verb.isEmpty() && !verb.back().isLetter()) verb.chop(1);
    if (verb == u"drew" || (verb == u"picked" && words.size() > 2 && words[2] == u"up")) {
        return words[0] + QStringLiteral(" draw");
    }
    if (verb == u"played") return words[0] + QStringLiteral(" play");
    if (verb == u"cut") return words[0] + QStringLiteral(" cut");
    if (verb == u"passed") return words[0] + QStringLiteral(" pass");
    return {};
}

}  // namespace

TableAnnouncer::TableAnnouncer(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(noteAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("table-announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Shown (a hidden element is not read), but one pixel that paints nothing.
    setGeometry(0, 0, 1, 1);
    clock_.start();
}

void TableAnnouncer::announce(const QString& text) {
    if (silenced_ || text.isEmpty()) return;
    moves_.append(text);
    if (!std::exchange(pending_, true)) QTimer::singleShot(kMomentMs, this, [this] { deliver(); });
}

void TableAnnouncer::announceStatus(const QString& text) {
    if (silenced_ || text == status_) return;
    status_ = text;
    if (text.isEmpty()) return;
    // A newer status within the moment replaces the older, but a move it told stays told.
    for (const QString& sentence : sentencesOf(spokenForm(pendingStatus_))) {
        const QString key = moveKey(sentence);
        const bool told = std::any_of(moves_.begin(), moves_.end(),
                                      [&key](const QString& move) { return moveKey(move) == key; });
        if (!key.isEmpty() && !told) moves_.append(sentence);
    }
    pendingStatus_ = text;
    if (!std::exchange(pending_, true)) QTimer::singleShot(kMomentMs, this, [this] { deliver(); });
}

void TableAnnouncer::announceOpponentDraw(int count) {
    announce(opponentDrawText(count));
}

void TableAnnouncer::deliver() {
    pending_ = false;
    const QStringList moves = std::exchange(moves_, {});
    const QString status = std::exchange(pendingStatus_, {});
    if (silenced_) return;
    const QString text = momentText(moves, status);
    if (text.isEmpty()) return;
    text_ = text;
    // The newest announcement is what a screen reader is still saying: a key the player pressed
    // to cause it has silenced what came before.
    saidUntil_ = clock_.elapsed() + kMsAround + kMsPerCharacter * text.size();
    retireOldNotes();
    // Named before it shows: a screen reader speaks a notification as it shows, and reads its
    // name then, however late.
    auto* note = new AnnouncementNote(text, this);
    note->show();
    Q_EMIT announced(text_);
}

void TableAnnouncer::retireOldNotes() {
    for (QWidget* note : notes()) {
        if (static_cast<AnnouncementNote*>(note)->age() >= kKeepMs) delete note;
    }
}

int TableAnnouncer::msStillSaying() const {
    const qint64 now = clock_.elapsed();
    qint64 until = std::max(now, saidUntil_);
    if (pending_) {
        until = now + kMsAround + kMsPerCharacter * momentText(moves_, pendingStatus_).size();
    }
    return static_cast<int>(std::min<qint64>(until - now, kMsMostStillSaying));
}

std::vector<QWidget*> TableAnnouncer::notes() const {
    std::vector<QWidget*> result;
    for (QObject* child : children()) {
        if (auto* note = dynamic_cast<AnnouncementNote*>(child)) result.push_back(note);
    }
    return result;
}

void TableAnnouncer::silence() {
    silenced_ = true;
    moves_.clear();
    pendingStatus_.clear();
}

QString TableAnnouncer::joined(const QStringList& pieces) {
    QString text;
    for (const QString& piece : pieces) {
        if (piece.isEmpty()) continue;
        if (!text.isEmpty()) {
            const QChar last = text.back();
            if (last != u'.' && last != u'!' && last != u'?') text.append(u'.');
            text.append(u' ');
        }
        text.append(piece);
    }
    return text;
}

QString TableAnnouncer::spokenForm(const QString& status) {
    QString text = status;
    for (const auto& [shortForm, words] : cardWords()) text.replace(shortForm, words);
    // The design's status line speaks of "You" in the third person; said aloud, it is "you".
    static const std::array<std::pair<QRegularExpression, QString>, 7> kVerbs = {{
        {QRegularExpression(QStringLiteral("\\b(\\w+) draws a card")),
         QStringLiteral("\\1 drew a card")},
        {QRegularExpression(QStringLiteral("\\b(\\w+) picks up ")), QStringLiteral("\\1 picked up ")},
        {QRegularExpression(QStringLiteral("\\b(\\w+) passes\\.")), QStringLiteral("\\1 passed.")},
        {QRegularExpression(QStringLiteral("reduced the pick and picks ")),
         QStringLiteral("reduced the pick and picked ")},
        {QRegularExpression(QStringLiteral("\\b(\\w+) performs a CUT!")), QStringLiteral("\\1 cut!")},
        {QRegularExpression(QStringLiteral("\\bYou wins!")), QStringLiteral("You win!")},
        {QRegularExpression(QStringLiteral("\\bThe 7 now plays")),
         QStringLiteral("The seven now plays")},
    }};
    for (const auto& [pattern, replacement] : kVerbs) text.replace(pattern, replacement);
    return text;
}

QString TableAnnouncer::momentText(const QStringList& moves, const QString& status) {
    QStringList keys;
    QStringList told;  // every sentence the moves said: a status that repeats one is not said again
    for (const QString& move : moves) {
        keys.append(moveKey(move));
        told.append(sentencesOf(move));
    }
    QStringList pieces = moves;
    for (const QString& sentence : sentencesOf(spokenForm(status))) {
        const QString key = moveKey(sentence);
        if (told.contains(sentence) || (!key.isEmpty() && keys.contains(key))) continue;
        pieces.append(sentence);
    }
    return joined(pieces);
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

QString TableAnnouncer::humanDrawText(const std::vector<PlayingCard>& drawn) {
    QStringList names;
    for (const PlayingCard card : drawn) {
        names.append(QStringLiteral("the ") + PlayingCardWidget::semanticLabel(card));
    }
    if (names.isEmpty()) return {};
    const QString last = names.takeLast();
    return QStringLiteral("You drew ") +
           (names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last);
}

}  // namespace tavumo

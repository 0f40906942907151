#pragma once

// The brown bars of the table's top bar and action bar: a pill with a gold icon and a short
// text, no wider than its content, and the status line that takes the width left between them.

#include <QString>
#include <QWidget>

namespace tavumo {

enum class PillIcon {
    playingCards,  // the Classic table
    comedyMasks,   // the Joker table: drawn as the jester emblem
    stars,         // the player's points
    person,        // whose turn it is
};

// brownBarDecoration at radius 28, the icon in gold and the text in the pill style, both a
// little smaller on the compact table. Announced by its text (a static text, not a button).
class TablePill : public QWidget {
    Q_OBJECT

public:
    TablePill(PillIcon icon, const QString& text, bool compact = false, QWidget* parent = nullptr);

    PillIcon icon() const { return icon_; }
    void setIcon(PillIcon icon);
    QString text() const { return text_; }
    void setText(const QString& text);
    bool isCompact() const { return compact_; }
    void setCompact(bool compact);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PillIcon icon_;
    QString text_;
    bool compact_;
};

// The game state's message, centred in the pill style (15, or 12 on the compact table) on a
// brown bar of radius 26, ended with an ellipsis when it does not fit. Its accessible name is
// the whole message.
class StatusLine : public QWidget {
    Q_OBJECT

public:
    explicit StatusLine(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    void setCompact(bool compact);
    // The text as drawn now, elided to the bar's width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    bool compact_ = false;
};

}  // namespace tavumo

#pragma once

// The table's own buttons: the cut, draw and pass buttons share one rounded shape with a bold
// "Roboto" label and an icon, a little smaller on the compact table; the pause button is a
// light-gold pause icon alone. All are named by their label for accessibility (the pause button
// "Pause game").

#include <QAbstractButton>
#include <QString>

#include "screens/screen_icons.h"

namespace tavumo {

class TableButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class Look {
        filled,  // the cut button: the gold scheme's filled button
        tonal,   // the draw button: its tonal button
        pass,    // gold #FFE9C66B with dark green #FF18352A text; dark #FF263C35 with 38 % white
                 // text when disabled
    };

    TableButton(ScreenIcon icon, int iconSize, const QString& label, Look look,
                QWidget* parent = nullptr);

    Look look() const { return look_; }
    QString label() const { return text(); }
    void setLabel(const QString& label);
    void setCompact(bool compact);
    // The fill and label colours drawn now (they follow the enabled state).
    QColor fillColor() const;
    QColor labelColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ScreenIcon icon_;
    int iconSize_;
    Look look_;
    bool compact_ = false;
};

// A button that is an icon alone, in `color`; its tooltip is also its accessible name.
class IconButton : public QAbstractButton {
    Q_OBJECT

public:
    IconButton(ScreenIcon icon, int iconSize, const QColor& color, const QString& tooltip,
               QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScreenIcon icon_;
    int iconSize_;
    QColor color_;
};

}  // namespace tavumo

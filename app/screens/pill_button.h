#pragma once

// The dark pill that leads back, pressed as one piece: a gold arrow and the label on the brown
// bar in the pill lettering. The rules page's "BACK" pill is one. Its shadows fall around it,
// so the whole pill, and only the pill, is the tap target. With the keyboard on it, the
// application's focus ring lies around it.

#include "screens/screen_icons.h"

#include <QAbstractButton>

namespace tavumo {

class PillButton : public QAbstractButton {
    Q_OBJECT

public:
    PillButton(const QString& label, ScreenIcon icon, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScreenIcon icon_;
};

}  // namespace tavumo

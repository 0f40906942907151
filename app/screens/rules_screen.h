#pragma once

// The rules page: the game explained in six short sections on the wooden table top, with one
// control, the "BACK" pill, which closes the page. The texts are fixed; they describe exactly
// the rules the game enforces.

#include <QWidget>

class QScrollArea;

namespace tavumo {

class PillButton;

class RulesScreen : public QWidget {
    Q_OBJECT

public:
    explicit RulesScreen(QWidget* parent = nullptr);

    PillButton* backButton() const { return back_; }
    QScrollArea* sectionsArea() const { return sections_; }

private:
    void close();

    PillButton* back_;
    QScrollArea* sections_;
};

}  // namespace tavumo

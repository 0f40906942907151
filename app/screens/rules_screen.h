#pragma once

// The rules page: the game explained in six short sections on the wooden table top, then the
// keys that play it without a mouse, with one control, the "BACK" pill, which closes the page,
// as Escape does. The texts are fixed; they describe exactly the rules the game enforces. While
// the page has the focus, Up, Down, Page Up, Page Down, Home and End scroll the sections.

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

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void close();

    PillButton* back_;
    QScrollArea* sections_;
};

}  // namespace tavumo

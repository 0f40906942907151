#pragma once

// The rules page: the game explained in six short sections on the wooden table top, then the
// keys that play it without a mouse, with one control, the "BACK" pill, which closes the page,
// as Escape does. The texts are fixed; they describe exactly the rules the game enforces. While
// the page has the focus, Up, Down, Page Up, Page Down, Home and End scroll the sections. The
// page opens with the keyboard on its title, which a screen reader announces; Tab then reads
// the sections one by one, each as its heading and its lines, and comes to BACK last.

#include <QWidget>
#include <vector>

class QLabel;
class QScrollArea;

class QHBoxLayout;

namespace tavumo {

class PillButton;

class RulesScreen : public QWidget {
    Q_OBJECT

public:
    explicit RulesScreen(QWidget* parent = nullptr);

    PillButton* backButton() const { return back_; }
    QScrollArea* sectionsArea() const { return sections_; }

    QLabel* title() const { return title_; }
    // The sections in order, each read as its heading and its lines.
    const std::vector<QWidget*>& sections() const { return sectionPanels_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QHBoxLayout* buildTitleRow();
    QScrollArea* buildSections();
    void close();

    PillButton* back_;
    QLabel* title_;
    QScrollArea* sections_;
    std::vector<QWidget*> sectionPanels_;
};

}  // namespace tavumo

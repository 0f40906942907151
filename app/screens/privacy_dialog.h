#pragma once

// The short privacy note of the main menu: a modal dialog with one "CLOSE" button. A tap
// anywhere outside it closes it as well, and the page behind it is dimmed while it is open.
// It is drawn in the application's standard dialog look, not in the menu's own style.

#include <QDialog>
#include <QPointer>

class QPushButton;

namespace tavumo {

class PrivacyDialog : public QDialog {
    Q_OBJECT

public:
    explicit PrivacyDialog(QWidget* parent = nullptr);
    ~PrivacyDialog() override;

    QPushButton* closeButton() const { return close_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* close_;
    QPointer<QWidget> scrim_;
};

}  // namespace tavumo

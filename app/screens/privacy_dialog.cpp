/*
 * Fills the game dialog with a fixed title, a fixed text and one button whose click accepts the
 * dialog.
 */
#include "screens/privacy_dialog.h"

#include <QLabel>
#include <QPushButton>

namespace tavumo {

PrivacyDialog::PrivacyDialog(QWidget* parent)
    : GameDialog(QStringLiteral("Your privacy"), true, parent) {
    setObjectName(QStringLiteral("privacy-dialog"));
    titleLabel()->setObjectName(QStringLiteral("privacy-title"));
    setText(QStringLiteral(
                "Your round and win counts stay on this device. No account is required to play."))
        ->setObjectName(QStringLiteral("privacy-text"));

    // The button is created without a parent and then passed to addAction; its click is connected
    // before that, straight to the dialog's accept.
    close_ = new QPushButton(QStringLiteral("CLOSE"));
    close_->setObjectName(QStringLiteral("privacy-close"));
    close_->setFlat(true);
    close_->setCursor(Qt::PointingHandCursor);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    addAction(close_, true);
}

}  // namespace tavumo

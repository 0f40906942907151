/*
 * Builds a wooden page with the back button at the top left and the mode's name centred in the
 * space below. The button and Escape both end in leave(), which pops the page stack that holds the
 * page.
 */
#include "screens/table_placeholder_page.h"

#include "screens/page_stack.h"
#include "screens/pill_button.h"
#include "screens/screen_style.h"
#include "theme/app_theme.h"
#include "widgets/wood_surface.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace tavumo {

TablePlaceholderPage::TablePlaceholderPage(GameMode mode, QWidget* parent)
    : QWidget(parent), mode_(mode) {
    const bool joker = mode == GameMode::joker;
    setObjectName(joker ? QStringLiteral("table-joker") : QStringLiteral("table-classic"));
    // Lets the page itself hold the keyboard focus, so Escape arrives here even when the button is
    // not focused.
    setFocusPolicy(Qt::StrongFocus);

    // Created without a parent, as are the widgets below; being placed in a layout gives them one.
    auto* wood = new WoodSurface;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(wood);

    back_ = new PillButton(QStringLiteral("BACK"), ScreenIcon::arrowBack);
    back_->setObjectName(QStringLiteral("table-back"));
    connect(back_, &PillButton::clicked, this, &TablePlaceholderPage::leave);

    auto* title = new StyledLabel(joker ? QStringLiteral("JOKER") : QStringLiteral("CLASSIC"),
                                  AppTheme::titleTextStyle().withSize(30));
    title->setAlignment(Qt::AlignCenter);

    auto* content = new QWidget;
    wood->setContent(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    auto* row = new QHBoxLayout;
    row->addWidget(back_);
    row->addStretch(1);
    column->addLayout(row);
    // The stretch hands the title all the height left under the button row.
    column->addWidget(title, 1);
}

void TablePlaceholderPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        leave();
        return;
    }
    // Other keys keep QWidget's default handling.
    QWidget::keyPressEvent(event);
}

void TablePlaceholderPage::leave() {
    // Does nothing when the page is not on a stack.
    if (PageStack* stack = PageStack::of(this)) stack->pop();
}

// The page has no parent yet, so the caller must give it one or delete it.
QWidget* createTablePage(GameMode mode) {
    return new TablePlaceholderPage(mode);
}

}  // namespace tavumo

#include "screens/game_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "screens/screen_style.h"
#include "theme/color_scheme.h"
#include "theme/decoration_painter.h"
#include "widgets/scroll_bar_look.h"

namespace tavumo {
namespace {

constexpr int kWidth = 400;
constexpr int kMinWidth = 280;
constexpr int kRadius = 28;
constexpr int kWindowMargin = 24;  // kept free around a panel inside the game's window
constexpr int kMinTextHeight = 48;

// Dims the game behind the dialog and takes every tap that misses the dialog.
class Scrim : public QWidget {
public:
    Scrim(QWidget* window, GameDialog* dialog) : QWidget(window), dialog_(dialog) {
        setObjectName(QStringLiteral("dialog-scrim"));
        setGeometry(window->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), withAlpha(Qt::black, 0.54));
    }
    void mousePressEvent(QMouseEvent*) override {
        if (dialog_) dialog_->reject();  // a tap outside: only a dismissible dialog goes
    }
    void wheelEvent(QWheelEvent*) override {}

private:
    QPointer<GameDialog> dialog_;
};

}  // namespace

GameDialog::GameDialog(const QString& title, bool dismissible, QWidget* parent)
    // A part of the window, not a window: Qt::SubWindow also keeps Tab among its own controls.
    : QDialog(parent ? parent->window() : nullptr, Qt::SubWindow),
      dismissible_(dismissible),
      owner_(parent) {
    setWindowTitle(title);
    setAccessibleName(title);
    // The scheme's colours, not the page's it lies on.
    setPalette(ColorScheme::gold().palette());
    setAutoFillBackground(false);
    setContentsMargins(visibleShadowReach(panelDecoration().shadows));
    hide();

    title_ = new QLabel(title);
    title_->setObjectName(QStringLiteral("dialog-title"));
    title_->setWordWrap(true);
    QFont titleFont = title_->font();
    titleFont.setPixelSize(24);
    title_->setFont(titleFont);

    actions_ = new QHBoxLayout;
    actions_->setSpacing(8);
    actions_->addStretch(1);

    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(24, 24, 24, 18);
    column_->setSpacing(16);
    column_->addWidget(title_);
    column_->addLayout(actions_);
}

GameDialog::~GameDialog() {
    qApp->removeEventFilter(this);
    delete scrim_;
}

BoxDecoration GameDialog::panelDecoration() {
    BoxDecoration panel;
    panel.color = ColorScheme::gold().surfaceContainerHigh;
    panel.radius = kRadius;
    // A raised sheet: a wide soft shadow and a tight one under its edge.
    panel.shadows = {{withAlpha(Qt::black, 0.42), {0, 8}, 24}, {withAlpha(Qt::black, 0.3), {0, 2}, 6}};
    return panel;
}

QWidget* GameDialog::host() const {
    return parentWidget();
}

QLabel* GameDialog::setText(const QString& text) {
    if (text_ == nullptr) {
        text_ = new QLabel;
        text_->setObjectName(QStringLiteral("dialog-text"));
        text_->setWordWrap(true);
        text_->setTextFormat(Qt::PlainText);
        text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QPalette muted = text_->palette();
        muted.setColor(QPalette::WindowText, ColorScheme::gold().onSurfaceVariant);
        text_->setPalette(muted);

        scroll_ = new QScrollArea;
        scroll_->setObjectName(QStringLiteral("dialog-text-scroll"));
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setFocusPolicy(Qt::NoFocus);
        scroll_->setWidgetResizable(true);
        scroll_->setWidget(text_);
        makeTransparent(scroll_);
        ScrollBarLook::of(ColorScheme::gold()).applyTo(scroll_->verticalScrollBar());
        column_->insertWidget(column_->indexOf(title_) + 1, scroll_);
    }
    text_->setText(text);
    return text_;
}

void GameDialog::addAction(QPushButton* button, bool isDefault) {
    actions_->addWidget(button);
    if (isDefault) {
        button->setDefault(true);
        default_ = button;
    }
}

void GameDialog::useOwnContent(QWidget* content) {
    ownContent_ = true;
    title_->hide();
    if (scroll_) scroll_->hide();
    setContentsMargins(0, 0, 0, 0);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addWidget(content);
}

QRect GameDialog::panelRect() const {
    return contentsRect();
}

void GameDialog::closeForGood() {
    // Whoever waits for it may delete it as soon as it has finished.
    const QPointer<GameDialog> alive(this);
    closing_ = true;
    reject();
    if (alive) closing_ = false;
}

void GameDialog::reject() {
    if (!dismissible_ && !closing_) return;
    QDialog::reject();
}

void GameDialog::setVisible(bool visible) {
    if (visible) {
        // open() asks for window modality, which means nothing for a part of a window: the
        // dialog holds the game's input itself.
        if (windowModality() != Qt::NonModal) setWindowModality(Qt::NonModal);
        // Over the whole window, whichever widget of it opened the dialog.
        if (owner_ && parentWidget() != owner_->window()) setParent(owner_->window(), windowFlags());
    }
    QDialog::setVisible(visible);
}

void GameDialog::fitTo(QWidget* window) {
    const QMargins shadow = contentsMargins();
    const int aside = std::max({kWindowMargin, shadow.left(), shadow.right()});
    const int above = std::max({kWindowMargin, shadow.top(), shadow.bottom()});
    if (!ownContent_) {
        const int panelWidth = std::clamp(window->width() - 2 * aside, kMinWidth, kWidth);
        setFixedWidth(panelWidth + shadow.left() + shadow.right());
        if (scroll_) {
            const QMargins margins = column_->contentsMargins();
            const int textWidth = panelWidth - margins.left() - margins.right();
            const int textHeight = text_->heightForWidth(textWidth);
            const int rest = margins.top() + margins.bottom() + 2 * column_->spacing() +
                             title_->heightForWidth(textWidth) + actions_->sizeHint().height();
            const int room = window->height() - 2 * above - rest;
            scroll_->setFixedHeight(std::max(kMinTextHeight, std::min(textHeight, room)));
        }
    }
    adjustSize();
    // The panel, not its shadow, in the middle of the window.
    const QRect panel = panelRect();
    move(window->rect().center() - panel.center());
}

void GameDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QWidget* window = host()) {
        if (!scrim_) scrim_ = new Scrim(window, this);
        scrim_->setGeometry(window->rect());
        scrim_->show();
        scrim_->raise();
        raise();
        fitTo(window);
    }
    // The game's keyboard: where it was, to give it back when the dialog goes.
    QWidget* focus = host() ? host()->focusWidget() : nullptr;
    focusBefore_ = focus && focus != this && !isAncestorOf(focus) ? focus : nullptr;
    qApp->installEventFilter(this);
    lastFocus_ = nullptr;
    takeFocusBack();
    // Without a window manager nothing may have made the game's window active: Qt then moves
    // its focus without telling anyone, and the dialog could not keep it.
    if (QWidget* window = host(); window && !window->isActiveWindow()) window->activateWindow();
}

void GameDialog::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    if (scrim_) scrim_->hide();
    // The keyboard goes back where it was in the game, not on to some control of the page.
    QWidget* focus = host() ? host()->focusWidget() : nullptr;
    if (focusBefore_ && focusBefore_->isVisible() && focus && isAncestorOf(focus)) {
        focusBefore_->setFocus(Qt::OtherFocusReason);
    }
    QDialog::hideEvent(event);
}

void GameDialog::takeFocusBack() {
    QWidget* inside = lastFocus_ ? lastFocus_.data() : default_;
    if (inside == nullptr) inside = focusWidget() && isAncestorOf(focusWidget()) ? focusWidget() : this;
    if (inside->isVisible() && !inside->hasFocus()) inside->setFocus(Qt::OtherFocusReason);
}

bool GameDialog::eventFilter(QObject* watched, QEvent* event) {
    QWidget* window = host();
    if (window == nullptr) return false;
    if (watched == window) {
        if (event->type() == QEvent::Close) {
            closeForGood();  // the game's window is closing: the dialog goes with it
        } else if (event->type() == QEvent::Resize) {
            if (scrim_) scrim_->setGeometry(window->rect());
            fitTo(window);
        }
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool inside = widget != nullptr && (widget == this || isAncestorOf(widget));
    switch (event->type()) {
        case QEvent::FocusIn:
            // The focus stays in the dialog: the game behind it may not take it while it is open.
            if (inside) {
                if (widget != this) lastFocus_ = widget;
            } else if (widget != nullptr && widget->window() == window) {
                takeFocusBack();
                return true;
            }
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // Every key the game gets while the dialog is open passes here. Keys for the dialog go
            // on; keys that went anywhere else in the game answer the dialog, which is what the
            // player is looking at: the game must never be left without a working key.
            if (inside || widget == nullptr) return false;
            const auto* key = static_cast<QKeyEvent*>(event);
            QKeyEvent forwarded(key->type(), key->key(), key->modifiers(), key->text(),
                                key->isAutoRepeat(), static_cast<quint16>(key->count()));
            QWidget* focus = focusWidget();
            QCoreApplication::sendEvent(focus && isAncestorOf(focus) ? focus : this, &forwarded);
            return true;
        }
        default:
            return false;
    }
}

// Tab and Shift+Tab go round the dialog's own controls and never reach the page behind it,
// not even for a moment.
bool GameDialog::focusNextPrevChild(bool next) {
    std::vector<QWidget*> stops;
    for (QWidget* w = nextInFocusChain(); w != nullptr && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
            w->isVisible() && w->isEnabled()) {
            stops.push_back(w);
        }
    }
    if (stops.empty()) return true;
    const auto at = std::find(stops.begin(), stops.end(), QApplication::focusWidget());
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    std::ptrdiff_t to = next ? 0 : count - 1;
    if (at != stops.end()) to = ((at - stops.begin()) + (next ? 1 : count - 1)) % count;
    stops[static_cast<std::size_t>(to)]->setFocus(next ? Qt::TabFocusReason
                                                       : Qt::BacktabFocusReason);
    return true;
}

void GameDialog::paintEvent(QPaintEvent*) {
    if (ownContent_) return;  // the content paints its own panel
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    DecorationPainter::paintBox(painter, panelRect(), panelDecoration());
}

void GameDialog::mousePressEvent(QMouseEvent* event) {
    if (!panelRect().contains(event->position().toPoint())) {
        reject();
        return;
    }
    event->accept();  // the panel itself: nothing happens, and nothing behind it
}

}  // namespace tavumo

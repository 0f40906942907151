#include "screens/table/table_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

#include "models/game_state.h"
#include "screens/screen_style.h"
#include "services/game_fonts.h"
#include "theme/app_theme.h"
#include "theme/decoration_painter.h"
#include "widgets/box_shadow_effect.h"

namespace tavumo {
namespace {

constexpr int kWidth = 400;
constexpr int kMinWidth = 280;
constexpr int kRadius = 28;
constexpr int kWindowMargin = 24;  // kept free around a dialog inside the game's window
constexpr int kMinTextHeight = 48;
constexpr int kButtonHeight = 40;

// Dims the window behind the dialog; it only paints.
class Scrim : public QWidget {
public:
    explicit Scrim(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("dialog-scrim"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(window->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), withAlpha(Qt::black, 0.54));
    }
};

// The main action of a dialog: a pill filled with the accent gold, lettered dark; a disabled one
// is a faint grey with faint lettering, plainly out of reach.
class FilledButton : public QPushButton {
public:
    explicit FilledButton(const QString& label) : QPushButton(label) {
        setAttribute(Qt::WA_Hover);
        QFont bold = font();
        bold.setBold(true);
        setFont(bold);
    }

    QSize sizeHint() const override {
        return {fontMetrics().horizontalAdvance(text()) + 48, kButtonHeight};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPalette& colours = palette();
        QColor fill = colours.color(QPalette::Active, QPalette::Highlight);
        QColor ink = colours.color(QPalette::Active, QPalette::HighlightedText);
        if (!isEnabled()) {
            fill = colours.color(QPalette::Disabled, QPalette::Button);
            ink = colours.color(QPalette::Disabled, QPalette::ButtonText);
        } else if (isDown()) {
            fill = fill.darker(118);
        } else if (underMouse()) {
            fill = fill.lighter(108);
        }
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const qreal radius = box.height() / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(box, radius, radius);
        painter.setPen(ink);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

QPushButton* plainButton(const QString& label) {
    auto* button = new QPushButton(label);
    button->setFlat(true);
    button->setMinimumHeight(kButtonHeight);
    return button;
}

// What both kinds of buttons share: the label is the button's name for screen readers too.
template <typename Button>
Button* named(Button* button, const QString& objectName) {
    button->setObjectName(objectName);
    button->setAccessibleName(button->text());
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

const QColor kRedSymbol = QColor::fromRgba(0xFFFF4048);
const QColor kCreamSymbol = QColor::fromRgba(0xFFFFFAEF);

// One suit of the picker: a gold tile with the suit's symbol, named "Choose hearts" and so on.
class SuitTile : public QAbstractButton {
public:
    SuitTile(Suit suit, QWidget* parent) : QAbstractButton(parent), suit_(suit) {
        const QString suitName = QString::fromUtf8(name(suit));
        setObjectName(QStringLiteral("suit-") + suitName);
        setAccessibleName(QStringLiteral("Choose ") + suitName);
        setFixedSize(64, 64);
        setCursor(Qt::PointingHandCursor);
        auto* shadows = new BoxShadowEffect(this);
        shadows->setDecoration(decoration());
        setGraphicsEffect(shadows);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = rect();
        DecorationPainter::paintFillAndBorder(painter, box, decoration());
        if (isDown()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(Qt::black, 0.18));
            painter.drawRoundedRect(box, 16, 16);
        }
        const bool red = suit_ == Suit::hearts || suit_ == Suit::diamonds;
        const TextStyle style{.color = red ? kRedSymbol : kCreamSymbol,
                              .size = 34,
                              .weight = 900,
                              .shadows = {{withAlpha(Qt::black, 0.54), {1, 2}, 2}},
                              // The game's default face has no suit symbols.
                              .family = GameFonts::kSymbolFamily};
        DecorationPainter::paintText(painter, box, Qt::AlignCenter,
                                     QString::fromUtf8(symbol(suit_)), style, font());
    }

private:
    static BoxDecoration decoration() { return AppTheme::goldButtonDecoration(16); }

    Suit suit_;
};

}  // namespace

// ---- what the cutter choice says ----------------------------------------------------------

CutterChoice CutterChoice::forCard(const GameState& state, PlayingCard seven) {
    const Player& you = state.humanPlayer();
    CutterChoice choice;
    choice.pointsAfter = state.scoreAfterRemovingCard(you, seven);
    choice.canSell = state.canSellCutter(you, seven);
    choice.canCut = state.canCut(you);

    QString text = QStringLiteral("Your hand would have %1 points after removing the 7. ")
                       .arg(choice.pointsAfter);
    if (choice.canCut) {
        text += QStringLiteral("You may cut and end the round.");
    } else {
        text += QStringLiteral("Cut unavailable: ") +
                QString::fromStdString(state.cutUnavailableReason(you).value_or(std::string()));
    }
    text += QStringLiteral(
        "\n\nSell: pick 2 cards now. The 7 then follows normal matching rules."
        "\nKeep: keep the 7 and continue your turn.");
    if (!choice.canSell) {
        text += u'\n';
        if (state.pendingPickCount() > 0) {
            text += QStringLiteral("Answer the pending pick before selling.");
        } else if (!state.isHumanTurn()) {
            text += QStringLiteral("You can sell on your turn.");
        } else {
            text += QStringLiteral("Two cards must be available to sell.");
        }
    }
    choice.text = text;
    return choice;
}

// ---- the frame ----------------------------------------------------------------------------

TableDialog::TableDialog(const QString& title, bool dismissible, QWidget* parent)
    : QDialog(parent), dismissible_(dismissible) {
    setWindowTitle(title);
    setAccessibleName(title);
    // A dialog window rather than a popup: screen readers are told of dialogs, not of popups.
    // While it is open it takes the input of the whole game itself (see eventFilter), which
    // also lets a tap outside reach it and go no further.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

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

TableDialog::~TableDialog() {
    qApp->removeEventFilter(this);
    delete scrim_;
}

QLabel* TableDialog::setText(const QString& text) {
    if (text_ == nullptr) {
        text_ = new QLabel;
        text_->setObjectName(QStringLiteral("dialog-text"));
        text_->setWordWrap(true);
        text_->setTextFormat(Qt::PlainText);
        text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QPalette muted = text_->palette();
        muted.setColor(QPalette::WindowText, palette().color(QPalette::PlaceholderText));
        text_->setPalette(muted);

        scroll_ = new QScrollArea;
        scroll_->setObjectName(QStringLiteral("dialog-text-scroll"));
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Tab goes between the actions only; the text is read with the dialog.
        scroll_->setFocusPolicy(Qt::NoFocus);
        scroll_->setWidgetResizable(true);
        scroll_->setWidget(text_);
        makeTransparent(scroll_);
        column_->insertWidget(column_->indexOf(title_) + 1, scroll_);
    }
    text_->setText(text);
    return text_;
}

void TableDialog::addAction(QPushButton* button, bool isDefault) {
    actions_->addWidget(button);
    if (isDefault) {
        button->setDefault(true);
        default_ = button;
    }
}

void TableDialog::useOwnContent(QWidget* content) {
    ownContent_ = true;
    title_->hide();
    if (scroll_) scroll_->hide();
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addWidget(content);
}

QPainterPath TableDialog::outline() const {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    return path;
}

void TableDialog::closeForGood() {
    // Whoever waits for it may delete it as soon as it has finished.
    const QPointer<TableDialog> alive(this);
    closing_ = true;
    reject();
    if (alive) closing_ = false;
}

void TableDialog::reject() {
    if (!dismissible_ && !closing_) return;
    QDialog::reject();
}

void TableDialog::setVisible(bool visible) {
    // open() makes any dialog window-modal, and Qt then drops a press on the blocked game before
    // anything can see it, and ignores the window manager's close button on it: the game could
    // not be closed while the cutter choice waits. Every dialog keeps the game blocked through
    // eventFilter instead, which lets a tap outside reach a dismissible one and lets the game's
    // window close, taking the dialog with it.
    if (visible && windowModality() != Qt::NonModal) {
        setWindowModality(Qt::NonModal);
    }
    QDialog::setVisible(visible);
}

void TableDialog::fitTo(QWidget* owner) {
    if (!ownContent_) {
        const int width = std::clamp(owner->width() - 2 * kWindowMargin, kMinWidth, kWidth);
        setFixedWidth(width);
        if (scroll_) {
            const QMargins margins = column_->contentsMargins();
            const int textWidth = width - margins.left() - margins.right();
            const int textHeight = text_->heightForWidth(textWidth);
            const int rest = margins.top() + margins.bottom() + 2 * column_->spacing() +
                             title_->heightForWidth(textWidth) + actions_->sizeHint().height();
            const int room = owner->height() - 2 * kWindowMargin - rest;
            scroll_->setFixedHeight(std::max(kMinTextHeight, std::min(textHeight, room)));
        }
    }
    adjustSize();
    const QPoint centre = owner->mapToGlobal(owner->rect().center());
    move(centre - QPoint(width() / 2, height() / 2));
}

void TableDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        if (!scrim_) scrim_ = new Scrim(owner);
        scrim_->setGeometry(owner->rect());
        scrim_->show();
        scrim_->raise();
        fitTo(owner);
    }
    if (default_) default_->setFocus(Qt::ActiveWindowFocusReason);
    qApp->installEventFilter(this);
    activateWindow();  // the keyboard answers the dialog, with or without a window manager
}

void TableDialog::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    if (scrim_) scrim_->hide();
    QDialog::hideEvent(event);
    // The game takes the input again; without a window manager to hand it back, the game would
    // stay inactive and its sounds silent.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        if (owner->isVisible() && !event->spontaneous()) owner->activateWindow();
    }
}

void TableDialog::closeEvent(QCloseEvent* event) {
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (event->spontaneous() && owner != nullptr && !closing_) {
        event->ignore();
        // After this event: closing the game's window takes this dialog down.
        QTimer::singleShot(0, owner, [owner] { owner->close(); });
        return;
    }
    QDialog::closeEvent(event);
}

bool TableDialog::eventFilter(QObject* watched, QEvent* event) {
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (owner != nullptr && watched == owner) {
        if (event->type() == QEvent::Close) {
            closeForGood();  // the game's window is closing: the dialog goes with it
            return false;
        }
        if (event->type() == QEvent::Resize) {
            if (scrim_) scrim_->setGeometry(owner->rect());
            fitTo(owner);
            return false;
        }
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            break;
        default:
            return false;
    }
    // Input for the dialog itself passes; anything meant for the rest of the game is taken, and
    // a press outside asks the dialog to close, which only a dismissible one does.
    const QWindow* target = nullptr;
    if (auto* widget = qobject_cast<QWidget*>(watched)) {
        target = widget->window()->windowHandle();
    } else {
        target = qobject_cast<QWindow*>(watched);
    }
    if (target == nullptr || target == windowHandle()) return false;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // Keys that went to the game (its window kept the keyboard) answer the dialog, which is
        // what the player is looking at: the game must never be left without a working key.
        const auto* key = static_cast<QKeyEvent*>(event);
        QKeyEvent forwarded(key->type(), key->key(), key->modifiers(), key->text(),
                            key->isAutoRepeat(), static_cast<quint16>(key->count()));
        QCoreApplication::sendEvent(focusWidget() ? focusWidget() : this, &forwarded);
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin) {
        reject();
    }
    return true;
}

void TableDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Without a compositing window manager a translucent window shows black where it paints
    // nothing; the mask cuts the rounded corners out of the window itself.
    setMask(QRegion(outline().toFillPolygon().toPolygon()));
}

void TableDialog::paintEvent(QPaintEvent*) {
    // The mask gives the shape; a softened edge inside it would blend into black where nothing
    // composites the window.
    QPainter(this).fillRect(rect(), palette().color(QPalette::Window));
}

// ---- the cutter choice --------------------------------------------------------------------

CutterChoiceDialog::CutterChoiceDialog(const CutterChoice& choice, QWidget* parent)
    : TableDialog(QStringLiteral("Play the cutter 7?"), false, parent) {
    setObjectName(QStringLiteral("cutter-choice"));
    text_ = setText(choice.text);

    keep_ = named(plainButton(QStringLiteral("KEEP")), QStringLiteral("cutter-keep"));
    sell_ = named(new FilledButton(QStringLiteral("SELL · PICK 2")), QStringLiteral("cutter-sell"));
    cut_ = named(new FilledButton(QStringLiteral("CUT")), QStringLiteral("cutter-cut"));
    sell_->setEnabled(choice.canSell);
    cut_->setEnabled(choice.canCut);

    const auto answerWith = [this](QPushButton* button, Answer answer) {
        connect(button, &QPushButton::clicked, this, [this, answer] {
            answer_ = answer;
            accept();
        });
    };
    answerWith(keep_, Answer::keep);
    answerWith(sell_, Answer::sell);
    answerWith(cut_, Answer::cut);
    addAction(keep_, true);
    addAction(sell_);
    addAction(cut_);
}

// ---- the pause dialog ---------------------------------------------------------------------

PauseDialog::PauseDialog(QWidget* parent)
    : TableDialog(QStringLiteral("Game paused"), true, parent) {
    setObjectName(QStringLiteral("pause-dialog"));
    menu_ = named(plainButton(QStringLiteral("MENU")), QStringLiteral("pause-menu"));
    resume_ = named(new FilledButton(QStringLiteral("RESUME")), QStringLiteral("pause-resume"));
    connect(menu_, &QPushButton::clicked, this, [this] {
        answer_ = Answer::menu;
        accept();
    });
    connect(resume_, &QPushButton::clicked, this, [this] {
        answer_ = Answer::resume;
        accept();
    });
    addAction(menu_);
    addAction(resume_, true);
}

// ---- the suit picker ----------------------------------------------------------------------

SuitPickerDialog::SuitPickerDialog(std::function<void(const QString&)> onSelected, QWidget* parent)
    : QWidget(parent), onSelected_(std::move(onSelected)) {
    setObjectName(QStringLiteral("suit-picker"));
    const BoxDecoration panel = AppTheme::brownBarDecoration(22);
    const QMargins reach = visibleShadowReach(panel.shadows);
    setContentsMargins(reach);  // the panel is drawn inside, its shadows around it
    setFixedWidth(390 + reach.left() + reach.right());

    auto* title = new StyledLabel(QStringLiteral("CHOOSE SUIT"), AppTheme::pillTextStyle(24));
    title->setObjectName(QStringLiteral("suit-picker-title"));
    title->setAlignment(Qt::AlignCenter);
    // The label keeps room for its own shadow: take it from the spacing around it.
    const QMargins titleReach = title->contentsMargins();

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addStretch(1);
    for (const Suit suit : kAllSuits) {
        auto* tile = new SuitTile(suit, this);
        connect(tile, &QAbstractButton::clicked, this, [this, suit] { choose(suit); });
        buttons_[static_cast<int>(suit)] = tile;
        row->addWidget(tile);
        row->addStretch(1);
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, std::max(0, 24 - titleReach.top()), 24, 24);
    column->setSpacing(0);
    column->addWidget(title);
    column->addSpacing(std::max(0, 20 - titleReach.bottom()));
    column->addLayout(row);
}

QAbstractButton* SuitPickerDialog::suitButton(Suit suit) const {
    return buttons_[static_cast<int>(suit)];
}

void SuitPickerDialog::setOnDone(std::function<void()> onDone) {
    onDone_ = std::move(onDone);
}

void SuitPickerDialog::choose(Suit suit) {
    // The choice may take the picker away with the page: nothing more is done then.
    const QPointer<SuitPickerDialog> alive(this);
    if (onSelected_) onSelected_(QString::fromUtf8(name(suit)));
    if (alive && onDone_) onDone_();
}

void SuitPickerDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DecorationPainter::paintBox(painter, panelRect(), AppTheme::brownBarDecoration(22));
}

SuitPickerWindow::SuitPickerWindow(std::function<void(const QString&)> onSelected, QWidget* parent)
    : TableDialog(QStringLiteral("Choose suit"), false, parent) {
    setObjectName(QStringLiteral("suit-picker-window"));
    picker_ = new SuitPickerDialog(std::move(onSelected));
    picker_->setOnDone([this] {
        if (isVisible()) accept();  // unless the choice has closed it already
    });
    useOwnContent(picker_);
}

QPainterPath SuitPickerWindow::outline() const {
    // Only the panel is shown: its shadows would fall on black where nothing composites.
    if (picker_ == nullptr) return TableDialog::outline();
    QPainterPath path;
    path.addRoundedRect(QRectF(picker_->panelRect().translated(picker_->pos())), 22, 22);
    return path;
}

void SuitPickerWindow::paintEvent(QPaintEvent*) {
    // Transparent: the picker paints its own panel.
}

void SuitPickerWindow::showEvent(QShowEvent* event) {
    TableDialog::showEvent(event);
    picker_->suitButton(Suit::hearts)->setFocus(Qt::ActiveWindowFocusReason);
}

void SuitPickerWindow::keyPressEvent(QKeyEvent* event) {
    const auto press = [](QAbstractButton* button) {
        if (button != nullptr && button->isEnabled()) button->click();
    };
    if (event->isAutoRepeat() && event->key() != Qt::Key_Left && event->key() != Qt::Key_Right &&
        event->key() != Qt::Key_Up && event->key() != Qt::Key_Down) {
        return;
    }
    int at = 0;
    for (int i = 0; i < 4; ++i) {
        if (picker_->suitButton(kAllSuits[static_cast<std::size_t>(i)])->hasFocus()) at = i;
    }
    switch (event->key()) {
        case Qt::Key_H:
            press(picker_->suitButton(Suit::hearts));
            return;
        case Qt::Key_D:
            press(picker_->suitButton(Suit::diamonds));
            return;
        case Qt::Key_C:
            press(picker_->suitButton(Suit::clubs));
            return;
        case Qt::Key_S:
            press(picker_->suitButton(Suit::spades));
            return;
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down: {
            const int step = event->key() == Qt::Key_Left || event->key() == Qt::Key_Up ? 3 : 1;
            picker_->suitButton(kAllSuits[static_cast<std::size_t>((at + step) % 4)])
                ->setFocus(Qt::OtherFocusReason);
            return;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            press(picker_->suitButton(kAllSuits[static_cast<std::size_t>(at)]));
            return;
        default:
            TableDialog::keyPressEvent(event);  // Escape ends in reject(), which ignores it
    }
}

}  // namespace tavumo

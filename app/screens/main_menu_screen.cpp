#include "screens/main_menu_screen.h"

#include "screens/card_fan.h"
#include "screens/game_screen.h"
#include "screens/mode_card.h"
#include "screens/page_stack.h"
#include "screens/privacy_dialog.h"
#include "screens/rules_screen.h"
#include "screens/screen_icons.h"
#include "screens/screen_style.h"
#include "services/game_audio.h"
#include "services/game_fonts.h"
#include "services/play_stats.h"
#include "services/round_ads.h"
#include "theme/app_theme.h"
#include "widgets/felt_texture.h"
#include "widgets/wood_surface.h"
#include "widgets/keyboard_focus.h"
#include "widgets/scroll_bar_look.h"
#include "widgets/sound_toggle.h"
#include "widgets/tavumo_logo.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRadialGradient>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <utility>

namespace tavumo {
namespace {

constexpr int kBodyMaxWidth = 1180;
constexpr int kPageSide = 20;  // the content's margin left and right

// Keys with Ctrl, Alt or Meta are commands of the window, not the menu's.
bool plain(const QKeyEvent* key) {
    return !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

QColor white(double opacity) {
    QColor c = QColor::fromRgba(0xFFFFFAEF);
    c.setAlphaF(static_cast<float>(opacity));
    return c;
}

QLabel* text(const QString& content, int pixelSize, QFont::Weight weight, const QColor& color,
             qreal spacing = 0) {
    auto* label = new QLabel(content);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    if (spacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

void setPixelSize(QLabel* label, int pixelSize) {
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
}

// A round icon button of the header; its tooltip is also its name for assistive technology.
class HeaderButton : public QAbstractButton {
public:
    HeaderButton(ScreenIcon icon, const QString& tip, const QString& name) : icon_(icon) {
        setObjectName(name);
        setToolTip(tip);
        setAccessibleName(tip);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isDown() || underMouse() || showsFocus(this)) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(white(isDown() ? 0.12 : 0.06));
            painter.drawEllipse(rect());
        }
        paintScreenIcon(painter, icon_, QRectF(9.5, 9.5, 21, 21), AppTheme::kAccentGold);
    }

private:
    ScreenIcon icon_;
};

// The small gold emblem at the left of the header.
class EmblemTile : public QWidget {
public:
    EmblemTile() { setFixedSize(36, 36); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor tint = AppTheme::kAccentGold;
        tint.setAlphaF(0.14F);
        QColor edge = AppTheme::kAccentGold;
        edge.setAlphaF(0.4F);
        painter.setPen(QPen(edge, 1));
        painter.setBrush(tint);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        paintScreenIcon(painter, ScreenIcon::cardStack, QRectF(8, 8, 20, 20),
                        AppTheme::kAccentGold);
    }
};

QWidget* statItem(ScreenIcon icon, QLabel* label) {
    auto* item = new QWidget;
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new IconView(icon, 16, AppTheme::kAccentGold));
    row->addWidget(label);
    return item;
}

}  // namespace

MainMenuScreen::MainMenuScreen(QWidget* parent)
    : MainMenuScreen(PlayStats::instance(), GameAudio::instance(), parent) {}

MainMenuScreen::MainMenuScreen(PlayStats& stats, GameAudio& audio, QWidget* parent)
    : QWidget(parent), stats_(stats), audio_(audio) {
    setObjectName(QStringLiteral("main-menu"));
    // Everything on this page is lettered in the plain face; the pages it opens and the
    // privacy note keep the game's default face.
    QFont plain = font();
    plain.setFamilies(GameFonts::withFaces({GameFonts::kPlainFamily, GameFonts::kSymbolFamily}));
    setFont(plain);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("menu-content"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kPageSide, 12, kPageSide, 14);
    column->setSpacing(0);
    column->addWidget(header());
    column->addStretch(1);

    auto* bodyBox = new QWidget;
    bodyBox->setObjectName(QStringLiteral("menu-body"));
    bodyBox->setMaximumWidth(kBodyMaxWidth);
    bodyBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    body_ = new QBoxLayout(QBoxLayout::LeftToRight, bodyBox);
    body_->setContentsMargins(0, 0, 0, 0);
    heroPart_ = hero();
    modesPart_ = modes();
    body_->addWidget(heroPart_, 1);
    body_->addWidget(modesPart_, 1);
    column->addSpacing(8);
    // As wide as the page allows up to the maximum, centred: the body's stretch outweighs
    // the two margins beside it until it reaches its maximum width.
    auto* bodyRow = new QHBoxLayout;
    bodyRow->addStretch(1);
    bodyRow->addWidget(bodyBox, 1000);
    bodyRow->addStretch(1);
    column->addLayout(bodyRow);
    column->addStretch(1);
    column->addSpacing(12);
    statistics_ = statistics();
    column->addWidget(statistics_, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    auto* footer = text(QStringLiteral("Free to play · Orvika Tech Solutions LTD"), 11,
                        QFont::Normal, white(0.42));
    footer->setObjectName(QStringLiteral("menu-footer"));
    column->addWidget(footer, 0, Qt::AlignHCenter);

    // The cloth lies over the whole page, under the content.
    felt_ = new FeltTexture(this);
    felt_->setObjectName(QStringLiteral("menu-felt"));
    felt_->setOpacity(0.35);

    // A low window scrolls; a tall one leaves the content centred on the background.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("menu-scroll"));
    scroll_->setWidget(content);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A click on the cloth leaves the focus on the control it was on.
    scroll_->setFocusPolicy(Qt::NoFocus);
    makeTransparent(scroll_);
    // A low window's bar in the menu's gold, on the cloth.
    ScrollBarLook{.track = white(0.06),
                  .thumb = withAlpha(AppTheme::kAccentGold, 0.45),
                  .thumbActive = withAlpha(AppTheme::kAccentGold, 0.8)}
        .applyTo(scroll_->verticalScrollBar());
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroll_);

    // The header's controls came first, then the mode cards: the order they are seen in. The
    // statistics below them are a stop of the keyboard too, to be read.
    for (QAbstractButton* control : controls_) {
        control->installEventFilter(this);
        connect(control, &QAbstractButton::clicked, this, [this, control] { lastUsed_ = control; });
    }
    stops_.assign(controls_.begin(), controls_.end());
    stops_.push_back(statistics_);
    statistics_->installEventFilter(this);
    lastUsed_ = modeCards_.at(GameMode::classic);

    statsSubscription_ = stats_.addListener([this] { showStatistics(); });
    showStatistics();
    // Not awaited: the row shows 0 and 0 until the stored counts arrive.
    (void)stats_.load();
    applyLayout(size());
}

QWidget* MainMenuScreen::header() {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("menu-header"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new EmblemTile);
    row->addSpacing(4);
    row->addWidget(text(QStringLiteral("KORVANDE GAMES"), 13, QFont::Bold, white(0.86), 2), 1);
    auto* sound = new SoundToggle(audio_);
    sound->setObjectName(QStringLiteral("sound-toggle"));
    row->addWidget(sound);
    auto* privacy = new HeaderButton(ScreenIcon::shield, QStringLiteral("Ad privacy"),
                                     QStringLiteral("privacy-button"));
    connect(privacy, &QAbstractButton::clicked, this, &MainMenuScreen::showPrivacy);
    row->addWidget(privacy);
    auto* rules = new HeaderButton(ScreenIcon::help, QStringLiteral("Zimoka rules"),
                                   QStringLiteral("rules-button"));
    connect(rules, &QAbstractButton::clicked, this, &MainMenuScreen::openRules);
    row->addWidget(rules);
    privacyButton_ = privacy;
    rulesButton_ = rules;
    controls_.insert(controls_.end(), {sound, privacy, rules});
    return bar;
}

QWidget* MainMenuScreen::hero() {
    auto* part = new QWidget;
    part->setObjectName(QStringLiteral("menu-hero"));
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    logo_ = new TavumoLogo(96);
    logo_->setObjectName(QStringLiteral("menu-logo"));
    column->addWidget(logo_, 0, Qt::AlignLeft);
    column->addWidget(
        text(QStringLiteral("UGANDAN ZIMOKA"), 12, QFont::Bold, AppTheme::kAccentGold, 4));
    headline_ = text(QStringLiteral("Your next hand\nstarts here."), 46, QFont::Bold, white(1));
    headline_->setObjectName(QStringLiteral("menu-headline"));
    column->addWidget(headline_);
    tagline_ = text(QStringLiteral("Familiar cards. Local rules. One more round."), 16,
                    QFont::Normal, white(0.74));
    tagline_->setWordWrap(true);
    column->addWidget(tagline_);
    fan_ = new CardFan(false);
    fan_->setObjectName(QStringLiteral("menu-card-fan"));
    column->addWidget(fan_, 0, Qt::AlignLeft);
    return part;
}

QWidget* MainMenuScreen::modes() {
    auto* part = new QWidget;
    part->setObjectName(QStringLiteral("menu-modes"));
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(text(QStringLiteral("CHOOSE YOUR TABLE"), 12, QFont::Bold, white(0.7), 3));
    for (const GameMode mode : {GameMode::classic, GameMode::joker}) {
        auto* card = new ModeCard(mode, false);
        connect(card, &QAbstractButton::clicked, this, [this, mode] { openTable(mode); });
        modeCards_[mode] = card;
        controls_.push_back(card);
        column->addWidget(card);
    }
    auto* offline = new QWidget;
    auto* row = new QHBoxLayout(offline);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new IconView(ScreenIcon::wifiOff, 16, white(0.6)));
    row->addWidget(text(QStringLiteral("Play against the computer · Works offline"), 12,
                        QFont::Normal, white(0.6)),
                   1);
    column->addWidget(offline);
    column->addStretch(1);
    return part;
}

QWidget* MainMenuScreen::statistics() {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("menu-statistics"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(22);
    auto statText = [](const QString& s) { return text(s, 12, QFont::Bold, white(0.86), 1); };
    auto* guest = statText(QStringLiteral("GUEST"));
    guest->setObjectName(QStringLiteral("stat-guest"));
    rounds_ = statText(QString());
    rounds_->setObjectName(QStringLiteral("stat-rounds"));
    wins_ = statText(QString());
    wins_->setObjectName(QStringLiteral("stat-wins"));
    layout->addWidget(statItem(ScreenIcon::person, guest));
    layout->addWidget(statItem(ScreenIcon::cardStack, rounds_));
    layout->addWidget(statItem(ScreenIcon::trophy, wins_));
    makeReadable(row, QAccessible::StaticText);
    row->setAccessibleName(QStringLiteral("Your statistics"));
    return row;
}

void MainMenuScreen::showStatistics() {
    rounds_->setText(QString::number(stats_.rounds()) + QStringLiteral(" ROUNDS"));
    wins_->setText(QString::number(stats_.wins()) + QStringLiteral(" WINS"));
    // Read in words: the row's capitals are for the eye.
    statistics_->setAccessibleDescription(
        QStringLiteral("Guest. %1 rounds played. %2 won").arg(stats_.rounds()).arg(stats_.wins()));
}

void MainMenuScreen::applyLayout(QSize available) {
    compact_ = available.height() < kCompactBelowHeight;
    wide_ = available.width() >= kWideFromWidth;

    body_->setDirection(wide_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (auto& [mode, card] : modeCards_) card->setCompact(compact_);
    // The width the body gets: the page less its margins, and less a scroll bar should the page
    // be too low for its content.
    const int body =
        std::min(kBodyMaxWidth, available.width() - 2 * kPageSide - ScrollBarLook::kThickness);
    const int gap = compact_ ? 16 : 32;
    if (!wide_) {
        body_->setSpacing(gap);
        fitHero(body);
        return;
    }
    // Side by side the mode cards keep what they need to show their texts whole, and the hero
    // steps down to the rest when that is less than it would take; the columns close up first.
    const int modes = modesPart_->minimumSizeHint().width();
    const bool roomy = fitHero(body - gap - modes);
    body_->setSpacing(roomy ? gap : 16);
    if (!roomy) fitHero(body - 16 - modes);
}

bool MainMenuScreen::fitHero(int width) {
    // The design's sizes, compact or not, when they fit.
    const qreal logoHeight = compact_ ? 38 : 96;
    logo_->setLogoHeight(logoHeight);
    fan_->setCompact(compact_);
    setPixelSize(headline_, compact_ ? 24 : 46);
    setPixelSize(tagline_, compact_ ? 13 : 16);
    const auto headlineWidth = [this] {
        int widest = 0;
        for (const QString& line : headline_->text().split(u'\n')) {
            widest = std::max(widest, headline_->fontMetrics().horizontalAdvance(line));
        }
        return widest;
    };
    if (std::max({logo_->sizeHint().width(), fan_->minimumWidth(), headlineWidth()}) <= width) {
        return true;
    }

    // Narrower: the smaller fan, the logo as wide as the column, the headline a size smaller at
    // a time until its two lines fit.
    fan_->setCompact(true);
    const int logoWidth = logo_->sizeHint().width();
    if (logoWidth > width) logo_->setLogoHeight(std::floor(logoHeight * width / logoWidth));
    const int smallest = compact_ ? 16 : 20;
    for (int size = headline_->font().pixelSize(); size > smallest && headlineWidth() > width;) {
        size -= 2;
        setPixelSize(headline_, size);
    }
    return false;
}

ModeCard* MainMenuScreen::modeCard(GameMode mode) const {
    return modeCards_.at(mode);
}

PrivacyDialog* MainMenuScreen::privacyDialog() const {
    return privacy_ && privacy_->isVisible() ? privacy_ : nullptr;
}

void MainMenuScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    felt_->setGeometry(rect());
    applyLayout(event->size());
    prepareTable();
}

void MainMenuScreen::prepareTable() {
    // The table opens on wood of the window's size: drawn on the worker while the menu is
    // looked at, once the window has kept a size for a moment.
    if (!tableAhead_) {
        tableAhead_ = new QTimer(this);
        tableAhead_->setSingleShot(true);
        tableAhead_->setInterval(kTableAheadMs);
        connect(tableAhead_, &QTimer::timeout, this, [this] {
            if (isVisible()) WoodSurface::prepare(size(), devicePixelRatioF());
        });
    }
    tableAhead_->start();
}

void MainMenuScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF box = rect();
    // Centred up and to the left of the middle; the radius is a share of the shorter side.
    const QPointF centre(box.center().x() - 0.6 * box.width() / 2,
                         box.center().y() - 0.5 * box.height() / 2);
    QRadialGradient glow(centre, 1.4 * std::min(box.width(), box.height()));
    glow.setStops({{0.0, QColor::fromRgba(0xFF214D40)},
                   {0.5, QColor::fromRgba(0xFF102D26)},
                   {1.0, QColor::fromRgba(0xFF081D19)}});
    painter.fillRect(box, glow);
}

void MainMenuScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown by the game (first, or back from a table or the rules), not restored by the window
    // system: the focus goes where the player left it.
    if (!event->spontaneous()) restoreFocus();
    prepareTable();
    if (shownOnce_) return;
    shownOnce_ = true;
    // After the first frame, as the ads hook expects; it does nothing on this platform.
    QTimer::singleShot(0, this, [] { RoundAds::instance().initialize(); });
}

void MainMenuScreen::restoreFocus() {
    QAbstractButton* control = lastUsed_ ? lastUsed_.data() : modeCards_.at(GameMode::classic);
    control->setFocus(Qt::OtherFocusReason);
}

void MainMenuScreen::moveFocus(int step) {
    const auto count = static_cast<std::ptrdiff_t>(stops_.size());
    const auto at = std::find(stops_.begin(), stops_.end(), focusWidget());
    std::ptrdiff_t index = step > 0 ? 0 : count - 1;
    if (at != stops_.end()) index = (std::distance(stops_.begin(), at) + count + step) % count;
    QWidget* control = stops_[static_cast<std::size_t>(index)];
    control->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // The arrows move the focus as Tab does, and the controls show it as they do after Tab.
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    scroll_->ensureWidgetVisible(control);
}

bool MainMenuScreen::focusNextPrevChild(bool next) {
    if (!isVisible()) return QWidget::focusNextPrevChild(next);
    // Round the five controls and the statistics only, from the last back to the first.
    moveFocus(next ? 1 : -1);
    return true;
}

bool MainMenuScreen::eventFilter(QObject* watched, QEvent* event) {
    const auto stop = std::find(stops_.begin(), stops_.end(), watched);
    if (stop == stops_.end()) return QWidget::eventFilter(watched, event);
    auto* control = qobject_cast<QAbstractButton*>(*stop);  // none for the statistics
    if (event->type() == QEvent::FocusIn) {
        if (control != nullptr) lastUsed_ = control;
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!plain(key)) return false;
        switch (key->key()) {
            case Qt::Key_Left:
            case Qt::Key_Up:
                moveFocus(-1);
                return true;
            case Qt::Key_Right:
            case Qt::Key_Down:
                moveFocus(1);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // A held key presses once. Space is the buttons' own: down on press, up on release.
                if (!key->isAutoRepeat() && control != nullptr) control->click();
                return true;
            default:
                break;
        }
    }
    return false;
}

void MainMenuScreen::keyPressEvent(QKeyEvent* event) {
    // Whatever control has the focus: the keys reach the page only while it is shown and no
    // dialog over it takes them.
    if (plain(event) && !event->isAutoRepeat() && isVisible() && privacyDialog() == nullptr) {
        for (const auto& [key, mode] :
             {std::pair{Qt::Key_1, GameMode::classic}, std::pair{Qt::Key_2, GameMode::joker}}) {
            if (event->key() != key) continue;
            lastUsed_ = modeCards_.at(mode);
            openTable(mode);
            return;
        }
        // The desktop's help key: the rules, and back on the rules button.
        if (event->key() == Qt::Key_F1) {
            lastUsed_ = rulesButton_;
            openRules();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void MainMenuScreen::openTable(GameMode mode) {
    // The table counts its rounds and plays its sounds on the menu's own services.
    if (PageStack* stack = PageStack::of(this)) {
        stack->push(new GameScreen(mode, stats_, audio_, {.seed = tableSeed_}));
    }
}

void MainMenuScreen::openRules() {
    if (PageStack* stack = PageStack::of(this)) stack->push(new RulesScreen);
}

void MainMenuScreen::showPrivacy() {
    if (!privacy_) {
        privacy_ = new PrivacyDialog(this);
        // Closed by its button, Escape or a tap outside: the keyboard carries on from where it
        // opened the note.
        connect(privacy_, &QDialog::finished, this,
                [this] { privacyButton_->setFocus(Qt::OtherFocusReason); });
    }
    // Shown, not run in a loop of its own: nothing waits for it to close. It takes the keyboard
    // at once.
    privacy_->show();
}

}  // namespace tavumo

#pragma once

// What the screen tests share: services on an in-memory store, and ways to find and press the
// real widgets a player would press.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "services/preferences_store.h"

namespace tavumo::testing_support {

// The preferences store of one test, shared by every store the factory hands out.
class MemoryStore final : public PreferencesStore {
public:
    explicit MemoryStore(std::shared_ptr<std::map<QString, int>> values)
        : values_(std::move(values)) {}

    std::optional<bool> readBool(const QString& key) const override {
        const auto it = values_->find(key);
        if (it == values_->end()) return std::nullopt;
        return it->second != 0;
    }
    std::optional<int> readInt(const QString& key) const override {
        const auto it = values_->find(key);
        if (it == values_->end()) return std::nullopt;
        return it->second;
    }
    bool writeBool(const QString& key, bool value) override {
        (*values_)[key] = value ? 1 : 0;
        return true;
    }
    bool writeInt(const QString& key, int value) override {
        (*values_)[key] = value;
        return true;
    }
    bool sync() override { return true; }
    bool update(const std::function<void(PreferencesStore& store)>& change) override {
        change(*this);
        return true;
    }

    static PreferencesStoreFactory factory(std::shared_ptr<std::map<QString, int>> values) {
        return [values] { return std::make_unique<MemoryStore>(values); };
    }

private:
    std::shared_ptr<std::map<QString, int>> values_;
};

template <typename T = QWidget>
T* find(const QWidget* root, const QString& name) {
    T* found = root->findChild<T*>(name);
    if (found == nullptr) ADD_FAILURE() << "no widget named " << name.toStdString();
    return found;
}

inline QString labelText(const QWidget* root, const QString& name) {
    const auto* label = find<QLabel>(root, name);
    return label ? label->text() : QString();
}

// Shows the window and waits until it is really on screen: clicks on a widget that was never
// shown would pass on invisible UI.
inline void showAndWait(QWidget* window, QSize size) {
    window->resize(size);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
}

inline void click(QWidget* widget, QPoint at = {}) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString() << " is hidden";
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}

// A key pressed and let go on `window` the way the window system hands it to the game: through
// Qt's shortcuts first, then to whatever has the keyboard. `repeats` more presses come as the
// window system's repeats of a key held down before it is let go.
inline void systemKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers = {},
                      int repeats = 0) {
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->windowHandle(), nullptr);
    // Qt Test's door into the platform's key path (declared with QTest's keyboard functions).
    QWindow* handle = window->windowHandle();
    for (int i = 0; i <= repeats; ++i) {
        qt_handleKeyEvent(handle, QEvent::KeyPress, key, modifiers, QString(), i > 0);
    }
    qt_handleKeyEvent(handle, QEvent::KeyRelease, key, modifiers);
}

// Counts the paint events one widget receives while this lives.
class PaintsOf : public QObject {
public:
    explicit PaintsOf(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    ~PaintsOf() override {
        if (widget_) widget_->removeEventFilter(this);
    }
    PaintsOf(const PaintsOf&) = delete;
    PaintsOf& operator=(const PaintsOf&) = delete;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
    int count = 0;

private:
    QPointer<QWidget> widget_;
};

}  // namespace tavumo::testing_support

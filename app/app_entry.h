#pragma once

// The entry of the game library. The host program opens data/app.so beside itself, finds this
// function by name and calls it once, on the UI thread, after it has created the QApplication
// and its (still hidden) top-level window.

#include <QSize>
#include <QtGlobal>

class QWidget;

// `argc` arguments after the program's own name, each UTF-8 and null-terminated, followed by a
// null pointer; the game takes no arguments and ignores them. Returns the game's root widget,
// not yet shown, for the host to place in its window, or nullptr when the game cannot start.
extern "C" Q_DECL_EXPORT QWidget* tavumoAppMain(int argc, const char* const* utf8Args);

namespace tavumo {
// What the host resolves in the library.
inline constexpr const char* kAppEntryName = "tavumoAppMain";
using AppEntry = QWidget* (*)(int argc, const char* const* utf8Args);
// The size the host opens its window at, in logical pixels, where the screen has room for it:
// the game's first frame has it (window_fit.h says where it opens on a smaller screen).
inline constexpr QSize kWindowSize{1280, 720};
// The least the window gets: every page of the game (the menu, the rules, the table with its
// dialogs and its result panel) is whole at this size.
inline constexpr QSize kMinimumWindowSize{640, 400};
}  // namespace tavumo

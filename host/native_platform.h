#pragma once

// The parts of start-up that belong to Windows rather than to Qt: the console, COM, the title
// bar's light or dark look and the command line as Windows keeps it. Written against Win32 and
// the standard library only, so they build without Qt; on other systems they do nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavumo::host {

// At program start: output goes to the console of the shell that started the game; started
// without one but under a debugger, to a console of its own; otherwise nowhere.
void attachToConsole();

// A console of the program's own, with standard output and error routed to it.
void attachConsole();

// Qt's messages (the game's one-line reports: no sound, a card it cannot read) go to standard
// error wherever it leads, as on Linux. On Windows Qt sends them to the debugger instead unless
// a console window is attached, so a redirected or piped standard error would stay empty.
void sendMessagesToStandardError();

// A start that failed, told where the player sees it. A Windows program started from the desktop
// has no console, so its line on standard error reaches nobody: there it is shown in a message
// box, unless standard error leads somewhere (a console, a file, a pipe). Elsewhere standard error
// is enough.
void showStartFailure(const std::string& utf8Text);

// COM for this thread as a single-threaded apartment, for as long as the object lives.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialised_ = false;
};

// The process's command line split with the Windows shell's rules, without the program's own
// name, each argument converted with toUtf8; empty when it cannot be split. None on systems
// without such a line, where the C runtime's arguments serve instead.
std::optional<std::vector<std::string>> commandLineArguments();

// The user's "AppsUseLightTheme" setting, when it can be read.
std::optional<bool> appsUseLightTheme();

// Gives the window a dark title bar when the user's apps are dark and a light one otherwise;
// leaves it alone when the setting cannot be read.
void applyTheme(std::uintptr_t nativeWindow);

// Whether a native window message says that the light or dark setting or the desktop's
// colours changed, after which the title bar follows with applyTheme.
bool isThemeChangeMessage(const void* nativeMessage);

}  // namespace tavumo::host

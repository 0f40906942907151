// What a player's eye sees, measured from outside the game: the drawing that reaches the game's
// window on the X server (XDamage events) after the window takes a new size, after the key that
// opens a table, after PLAY AGAIN and while a card flies, with a minimal Qt window resized the
// same way in the same run as the yardstick. Keys are real key presses (XTest); nothing inside
// the game is asked or changed.
//
// bench/window_drawing_bench.sh starts it on a private X display; run by hand:
//
//   window_drawing_probe --game build-release/tavumo
//       --minimal build-release/bench/first_frame_minimal [--runs 3] [--quiet 300] [--samples]
//
// Times are taken when this program receives the events (a monotonic clock): the new size
// (ConfigureNotify) or the key press, the first drawing after it, and the last drawing before the
// window stays quiet for the quiet period (300 ms unless told): the window settled. Every wait has
// a limit; what did not happen within it is counted as missing, never waited for: no drawing
// within 5 s of the change, no quiet within 15 s.

#include "controllers/game_controller.h"
#include "controllers/manual_scheduler.h"
#include "models/game_state.h"
#include "screens/table/card_flight.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Xlib's macros (None, Bool, Status, KeyPress...) would clash with Qt's names: after Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

namespace {

// The window sizes a player's desktop goes through: maximised, back, small, and so on.
constexpr std::pair<int, int> kSizes[] = {{1920, 1080}, {1280, 720},  {800, 600}, {1600, 900},
                                          {1280, 720},  {1920, 1080}, {1280, 720}};
constexpr int kOpenWidth = 1280;
constexpr int kOpenHeight = 720;
// The game lies at the left of the screen, the minimal window right of it: neither ever covers
// the other, so every drawing of each reaches the screen.
constexpr int kMinimalX = 1920;
constexpr double kFirstDrawingLimitMs = 5000;
constexpr double kSettleLimitMs = 15000;

double nowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// --- what the X server reports ----------------------------------------------------------------

struct Drawing {
    double at;
    long area;  // pixels of the rectangle drawn
};

struct Configured {
    double at;
    int width;
    int height;
};

// A program's window under watch: every drawing into it and every change of its size.
struct Watched {
    std::string label;
    pid_t pid = -1;
    Window window = 0;
    Damage damage = 0;
    std::vector<Drawing> drawings;
    std::vector<Configured> configured;
    int width = 0;  // its size as last reported
    int height = 0;
    std::string log;  // where its standard output and errors go
};

struct Mapped {
    Window window;
    double at;
};

int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;  // a window that went away while it was asked about: its program has ended
}

std::vector<pid_t> children;

void killChildren() {
    for (const pid_t pid : children) {
        if (pid > 0) kill(pid, SIGKILL);
    }
}

int onLostDisplay(Display*) {
    std::fprintf(stderr, "window_drawing_probe: the X display went away\n");
    killChildren();
    std::_Exit(1);
}

void onSignal(int) {
    killChildren();
    std::_Exit(1);
}

class XSession {
public:
    XSession() {
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr) fail("cannot open the display in DISPLAY");
        XSetErrorHandler(ignoreXErrors);
        XSetIOErrorHandler(onLostDisplay);
        int damageError = 0;
        if (!XDamageQueryExtension(display_, &damageBase_, &damageError)) {
            fail("the X server has no DAMAGE extension");
        }
        int xtest[4];
        if (!XTestQueryExtension(display_, &xtest[0], &xtest[1], &xtest[2], &xtest[3])) {
            fail("the X server has no XTEST extension");
        }
        root_ = DefaultRootWindow(display_);
        XSelectInput(display_, root_, SubstructureNotifyMask);
        pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
        protocolsAtom_ = XInternAtom(display_, "WM_PROTOCOLS", False);
        deleteAtom_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
        // The pointer rests below both windows: no hover effect draws behind the measurements.
        XTestFakeMotionEvent(display_, -1, 4, DisplayHeight(display_, 0) - 4, 0);
        XSync(display_, False);
    }

    ~XSession() { XCloseDisplay(display_); }
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    [[noreturn]] static void fail(const char* why) {
        std::fprintf(stderr, "window_drawing_probe: %s\n", why);
        killChildren();
        std::exit(1);
    }

    int screenWidth() const { return DisplayWidth(display_, 0); }
    int screenHeight() const { return DisplayHeight(display_, 0); }

    void watch(Watched& watched) { watched_.push_back(&watched); }
    void unwatch(Watched& watched) { std::erase(watched_, &watched); }

    // Handles every event that arrives until the moment `until` (or at once when it has passed).
    void pump(double until) {
        const int fd = ConnectionNumber(display_);
        while (true) {
            while (XEventsQueued(display_, QueuedAfterFlush) > 0) handleOne();
            const double left = until - nowMs();
            if (left <= 0) return;
            pollfd ready{fd, POLLIN, 0};
            poll(&ready, 1, static_cast<int>(std::ceil(std::min(left, 20.0))));
        }
    }

    // Pumps until `done` holds or `limitMs` passes; says which.
    bool pumpUntil(const std::function<bool()>& done, double limitMs) {
        const double end = nowMs() + limitMs;
        while (!done()) {
            if (nowMs() >= end) return false;
            pump(std::min(end, nowMs() + 5));
        }
        return true;
    }

    // The first top-level window the process maps, or 0 when none appears in time.
    Window windowOf(pid_t pid, double limitMs) {
        Window found = 0;
        pumpUntil(
            [&] {
                for (const Mapped& mapped : mapped_) {
                    if (pidOf(mapped.window) == pid) found = mapped.window;
                    if (found != 0) return true;
                }
                int status = 0;
                return waitpid(pid, &status, WNOHANG) == pid;  // ended before its window came
            },
            limitMs);
        return found;
    }

    void startWatching(Watched& watched) {
        XSelectInput(display_, watched.window, StructureNotifyMask);
        // Every drawing request on its own, with the rectangle it touched.
        watched.damage = XDamageCreate(display_, watched.window, XDamageReportRawRectangles);
        watch(watched);
        XSync(display_, False);
    }

    void moveResize(Window window, int x, int y, int width, int height) {
        XMoveResizeWindow(display_, window, x, y, static_cast<unsigned>(width),
                          static_cast<unsigned>(height));
        XFlush(display_);
    }

    void resize(Window window, int width, int height) {
        XResizeWindow(display_, window, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
        XFlush(display_);
    }

    // Without a window manager nothing gives the game the keyboard: it is given once the window
    // is on screen. Says whether the window holds it.
    bool focus(Window window) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display_, window, &attributes) &&
                attributes.map_state == IsViewable) {
                XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
                XSync(display_, False);
            }
            Window focused = 0;
            int revert = 0;
            XGetInputFocus(display_, &focused, &revert);
            if (focused == window) return true;
            pump(nowMs() + 20);
        }
        return false;
    }

    // A key pressed and let go, as a keyboard does; returns the moment of the press.
    double key(KeySym symbol) {
        const unsigned code = XKeysymToKeycode(display_, symbol);
        const double at = nowMs();
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XFlush(display_);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        XFlush(display_);
        return at;
    }

    // What a window manager's close button sends.
    void askToClose(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocolsAtom_;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(deleteAtom_);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
        XFlush(display_);
    }

private:
    void handleOne() {
        XEvent event;
        XNextEvent(display_, &event);
        const double at = nowMs();
        if (event.type == damageBase_ + XDamageNotify) {
            const auto* damage = reinterpret_cast<const XDamageNotifyEvent*>(&event);
            for (Watched* watched : watched_) {
                if (watched->damage == damage->damage) {
                    watched->drawings.push_back(
                        {at, long(damage->area.width) * long(damage->area.height)});
                }
            }
            return;
        }
        if (event.type == ConfigureNotify) {
            for (Watched* watched : watched_) {
                if (watched->window == event.xconfigure.window) {
                    watched->configured.push_back(
                        {at, event.xconfigure.width, event.xconfigure.height});
                    watched->width = event.xconfigure.width;
                    watched->height = event.xconfigure.height;
                }
            }
            return;
        }
        if (event.type == MapNotify && event.xmap.event == root_ && !event.xmap.override_redirect) {
            mapped_.push_back({event.xmap.window, at});
        }
    }

    pid_t pidOf(Window window) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        pid_t pid = -1;
        if (XGetWindowProperty(display_, window, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format,
                               &count, &after, &data) == Success &&
            data != nullptr && format == 32 && count == 1) {
            pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
        }
        if (data != nullptr) XFree(data);
        return pid;
    }

    Display* display_ = nullptr;
    Window root_ = 0;
    int damageBase_ = 0;
    Atom pidAtom_ = 0;
    Atom protocolsAtom_ = 0;
    Atom deleteAtom_ = 0;
    std::vector<Watched*> watched_;
    std::vector<Mapped> mapped_;
};

// --- the programs under watch -----------------------------------------------------------------

pid_t launch(const std::vector<std::string>& command,
             const std::vector<std::pair<std::string, std::string>>& environment,
             const std::string& log) {
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) XSession::fail("cannot start a program");
    if (pid == 0) {
        // Ends with this program, whatever ends it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> arguments;
        for (const std::string& part : command) {
            arguments.push_back(const_cast<char*>(part.c_str()));
        }
        arguments.push_back(nullptr);
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    children.push_back(pid);
    return pid;
}

std::string tail(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

// Starts the program and finds its window; false (with its output shown) when no window came.
bool openWindow(XSession& x, Watched& watched, const std::vector<std::string>& command,
                const std::vector<std::pair<std::string, std::string>>& environment) {
    watched.pid = launch(command, environment, watched.log);
    watched.window = x.windowOf(watched.pid, 30000);
    if (watched.window == 0) {
        std::fprintf(stderr, "window_drawing_probe: %s showed no window; its output:\n%s\n",
                     watched.label.c_str(), tail(watched.log).c_str());
        return false;
    }
    x.startWatching(watched);
    return true;
}

// Closes it as a window manager would, then waits for its end (or ends it after 5 s).
void closeWindow(XSession& x, Watched& watched) {
    if (watched.pid <= 0) return;
    if (watched.window != 0) x.askToClose(watched.window);
    int status = 0;
    const bool ended =
        x.pumpUntil([&] { return waitpid(watched.pid, &status, WNOHANG) == watched.pid; }, 5000);
    if (!ended) {
        std::fprintf(stderr, "window_drawing_probe: %s did not close within 5 s; ended it\n",
                     watched.label.c_str());
        kill(watched.pid, SIGKILL);
        waitpid(watched.pid, &status, 0);
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "window_drawing_probe: %s ended with status %d; its output:\n%s\n",
                     watched.label.c_str(), status, tail(watched.log).c_str());
    }
    x.unwatch(watched);
    std::erase(children, watched.pid);
    watched.pid = -1;
    watched.window = 0;
}

// --- one measurement --------------------------------------------------------------------------

// The drawings that answered one change: from the change to the window's quiet.
struct Answer {
    double first = NAN;         // ms from the change to the first drawing
    double settled = NAN;       // ms from the change to the last drawing before the quiet
    double firstCover = 0;      // the share of the window the first drawing covered
    std::vector<double> times;  // every drawing, in ms from the change
    bool drew() const { return !std::isnan(first); }
};

// Waits for the first drawing after `since` (up to `firstLimit` ms), then for `quietMs` without
// a drawing; the window's drawings from `since` on make the answer.
Answer answer(XSession& x, Watched& watched, double since, double quietMs,
              double firstLimit = kFirstDrawingLimitMs) {
    Answer result;
    // From the end: the run's earlier drawings are many and all older.
    const auto firstAfter = [&]() -> const Drawing* {
        const Drawing* first = nullptr;
        for (auto it = watched.drawings.rbegin(); it != watched.drawings.rend() && it->at >= since;
             ++it) {
            first = &*it;
        }
        return first;
    };
    if (!x.pumpUntil([&] { return firstAfter() != nullptr; }, since + firstLimit - nowMs())) {
        return result;
    }
    const bool quiet = x.pumpUntil([&] { return nowMs() - watched.drawings.back().at >= quietMs; },
                                   since + kSettleLimitMs - nowMs());
    for (const Drawing* drawing = firstAfter();
         drawing != nullptr && drawing <= &watched.drawings.back(); ++drawing) {
        result.times.push_back(drawing->at - since);
    }
    result.first = result.times.front();
    // A window that never went quiet has no settled time: its last drawing is only the latest.
    result.settled = quiet ? result.times.back() : NAN;
    const double area = double(watched.width) * watched.height;
    if (const Drawing* first = firstAfter(); first != nullptr && area > 0) {
        result.firstCover = std::min(1.0, double(first->area) / area);
    }
    return result;
}

// The window quiet for `quietMs` (drawing or not), within `limitMs`.
bool settle(XSession& x, Watched& watched, double quietMs, double limitMs = kSettleLimitMs) {
    const double from = nowMs();
    return x.pumpUntil(
        [&] {
            const double last =
                watched.drawings.empty() ? from : std::max(from, watched.drawings.back().at);
            return nowMs() - last >= quietMs;
        },
        limitMs);
}

// Resizes the window and answers from the moment the server reports the new size.
std::optional<Answer> resize(XSession& x, Watched& watched, int width, int height, double quietMs) {
    const double asked = nowMs();
    const std::size_t before = watched.configured.size();
    x.resize(watched.window, width, height);
    double at = NAN;
    x.pumpUntil(
        [&] {
            for (std::size_t i = before; i < watched.configured.size(); ++i) {
                const Configured& c = watched.configured[i];
                if (c.at >= asked && c.width == width && c.height == height) {
                    at = c.at;
                    return true;
                }
            }
            return false;
        },
        5000);
    if (std::isnan(at)) return std::nullopt;
    return answer(x, watched, at, quietMs);
}

// The longest time between two drawings while an animation of `durationMs` runs: every drawing
// before its end is followed by another one (its last frame comes at the end at the earliest).
double longestGap(const Answer& answer, int durationMs) {
    double longest = 0;
    const double end = answer.first + durationMs;
    for (std::size_t i = 0; i + 1 < answer.times.size() && answer.times[i] < end; ++i) {
        longest = std::max(longest, answer.times[i + 1] - answer.times[i]);
    }
    return longest;
}

// Drawings closer than a millisecond are one frame handed over in pieces.
int frames(const Answer& answer) {
    int count = 0;
    double last = -1e9;
    for (const double t : answer.times) {
        if (t - last >= 1.0) ++count;
        last = t;
    }
    return count;
}

// A flight draws frame after frame for about its length; a refused key draws a line of text.
bool flew(const Answer& answer, int durationMs) {
    return answer.drew() && frames(answer) >= 4 &&
           answer.times.back() - answer.first >= durationMs / 2.0;
}

// --- figures ----------------------------------------------------------------------------------

struct Series {
    std::vector<double> values;
    int missing = 0;
    void add(double value) { values.push_back(value); }
    void add(const std::optional<Answer>& answer, double Answer::*field) {
        if (answer && !std::isnan((*answer).*field)) {
            values.push_back((*answer).*field);
        } else {
            ++missing;
        }
    }
    double median() const {
        if (values.empty()) return NAN;
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    std::string text() const {
        if (values.empty()) return missing ? "none of " + std::to_string(missing) : "-";
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        char line[96];
        std::snprintf(line, sizeof line, "%5.0f %5.0f %5.0f  (%zu)", sorted.front(), median(),
                      sorted.back(), sorted.size());
        std::string text = line;
        if (missing) text += ", " + std::to_string(missing) + " missing";
        return text;
    }
};

struct Figures {
    Series resizeFirst[3];
    Series resizeSettled[3];
    // Each of the seven resizes on its own, for each window.
    Series stepFirst[3][std::size(kSizes)];
    Series stepSettled[3][std::size(kSizes)];
    Series keyFirst, keySettled;
    Series againFirst, againSettled;
    Series playGap, playFrames, drawGap, drawFrames;
    std::vector<std::string> notes;
};

enum Subject { minimal, menu, table };
const char* const kSubjectNames[] = {"minimal Qt window", "tavumo at the menu",
                                     "tavumo at the table"};

// --- the round that reaches PLAY AGAIN --------------------------------------------------------

// The round every run plays, found by playing deals through the rules and the computer as the
// game does. The player moves first and Right and Enter play the first card of the hand (any
// card opens a round; not the cutter seven nor an Ace, which would ask a question); from then on
// the player only draws (D) and passes (P) when the drawn card could be played, keys that need
// no knowledge of the cards, until the computer has won: the deal where that comes soonest.
struct PlannedRound {
    std::uint64_t seed = 0;
    int draws = 0;  // the player's turns after the first card
};

std::optional<PlannedRound> plannedRound() {
    using namespace tavumo;
    constexpr int kMostDraws = 30;
    std::optional<PlannedRound> best;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        ManualScheduler clock;
        GameController controller(GameMode::classic, clock, seed);
        controller.setOnAIPlay([&clock](PlayingCard, GameController::Completion done) {
            clock.arm(std::chrono::milliseconds(CardFlight::kPlayMs), [done] { done(true); });
        });
        controller.startGame();
        const GameState& state = controller.state();
        const Player& you = state.humanPlayer();
        if (!state.isHumanTurn() || you.hand().empty()) continue;
        const PlayingCard first = you.hand().front();
        if (state.needsCutterDecision(you, first) || first.value() == CardValue::ace ||
            !controller.playHumanCard(first)) {
            continue;
        }
        int draws = 0;
        while (draws <= kMostDraws) {
            // What the computer does while the player waits for the table to go quiet.
            for (int step = 0; step < 100; ++step) {
                if (state.isRoundOver() || (state.isHumanTurn() && clock.armedCount() == 0)) break;
                if (!clock.advanceToNext()) break;
            }
            if (state.isRoundOver() || !state.isHumanTurn() ||
                state.phase() != GamePhase::playing) {
                break;
            }
            ++draws;
            controller.drawForHuman();
            if (state.isHumanTurn() && state.canPass(you)) controller.passForHuman();
        }
        if (!state.isRoundOver() || draws > kMostDraws) continue;
        if (!best || draws < best->draws) best = PlannedRound{seed, draws};
    }
    return best;
}

// The game's settings as they are on disk: a round counted there means its result is showing.
std::string settingsOnDisk(const std::string& folder) {
    std::string all;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".conf") {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            all += text.str();
        }
    }
    return all;
}

// --- one run: a fresh game beside the minimal window ------------------------------------------

struct Options {
    std::string game;
    std::string minimalProgram;
    int runs = 3;
    double quietMs = 300;
    bool samples = false;
};

void printSample(const Options& options, const char* what, const std::optional<Answer>& answer) {
    if (!options.samples) return;
    if (answer && answer->drew()) {
        std::printf("  %-44s first %6.1f (%3.0f%% of the window)  settled %6.1f  frames %d\n", what,
                    answer->first, 100 * answer->firstCover, answer->settled, frames(*answer));
        std::printf("    frames at");
        double last = -1e9;
        for (const double t : answer->times) {
            if (t - last >= 1.0) std::printf(" %.0f", t);
            last = t;
        }
        std::printf("\n");
    } else {
        std::printf("  %-44s no drawing\n", what);
    }
}

void resizeBoth(XSession& x, Watched& minimalWindow, Watched& game, Subject subject,
                Figures& figures, const Options& options) {
    for (std::size_t step = 0; step < std::size(kSizes); ++step) {
        const auto [width, height] = kSizes[step];
        for (Watched* watched : {&minimalWindow, &game}) {
            const Subject who = watched == &minimalWindow ? minimal : subject;
            settle(x, *watched, options.quietMs);
            const std::optional<Answer> result =
                resize(x, *watched, width, height, options.quietMs);
            figures.resizeFirst[who].add(result, &Answer::first);
            figures.resizeSettled[who].add(result, &Answer::settled);
            figures.stepFirst[who][step].add(result, &Answer::first);
            figures.stepSettled[who][step].add(result, &Answer::settled);
            char what[64];
            std::snprintf(what, sizeof what, "%s -> %dx%d", kSubjectNames[who], width, height);
            printSample(options, what, result);
        }
    }
}

void run(XSession& x, Watched& minimalWindow, const PlannedRound& round, const std::string& folder,
         Figures& figures, const Options& options) {
    const double quiet = options.quietMs;
    Watched game;
    game.label = "tavumo";
    game.log = folder + "/tavumo.log";
    const std::string config = folder + "/config";
    std::filesystem::create_directories(config);
    if (!openWindow(x, game, {options.game},
                    {{"TAVUMO_SEED", std::to_string(round.seed)}, {"XDG_CONFIG_HOME", config}})) {
        figures.notes.push_back("a run without the game's window");
        return;
    }
    x.moveResize(game.window, 0, 0, kOpenWidth, kOpenHeight);
    if (!x.focus(game.window)) figures.notes.push_back("the game's window never took the keyboard");
    if (!settle(x, game, 1000, 30000)) figures.notes.push_back("the menu never went quiet");

    resizeBoth(x, minimalWindow, game, menu, figures, options);

    // The key 1 opens the Classic table.
    settle(x, game, quiet);
    double at = x.key(XK_1);
    const Answer opened = answer(x, game, at, quiet);
    figures.keyFirst.add(opened, &Answer::first);
    figures.keySettled.add(opened, &Answer::settled);
    printSample(options, "key 1 -> the table", opened);
    if (!opened.drew()) {
        figures.notes.push_back("the key 1 opened no table: the rest of that run not measured");
        closeWindow(x, game);
        return;
    }
    settle(x, game, 1000);

    resizeBoth(x, minimalWindow, game, table, figures, options);

    // Right gives the hand's first card the keyboard, Enter plays it: it flies to the table.
    settle(x, game, 1000);
    x.key(XK_Right);
    settle(x, game, quiet);
    at = x.key(XK_Return);
    const Answer played = answer(x, game, at, quiet);
    if (flew(played, tavumo::CardFlight::kPlayMs)) {
        figures.playGap.add(longestGap(played, tavumo::CardFlight::kPlayMs));
        figures.playFrames.add(frames(played));
    } else {
        figures.playGap.missing++;
    }
    printSample(options, "Enter -> the first card flies to the table", played);
    // The computer's answer.
    settle(x, game, 1500);

    // D draws: a card flies from the draw pile into the hand. When it could be played the turn
    // stays, and P passes it on (after any other draw P is refused, and changes nothing). The
    // computer's answer is waited for before the next draw, until the round is counted: its
    // result is showing.
    const std::string before = settingsOnDisk(config);
    const auto counted = [&] { return settingsOnDisk(config) != before; };
    for (int turn = 0; turn < round.draws + 10 && !counted(); ++turn) {
        at = x.key(XK_d);
        const Answer drawn = answer(x, game, at, quiet, 1500);
        if (flew(drawn, tavumo::CardFlight::kDrawMs)) {
            figures.drawGap.add(longestGap(drawn, tavumo::CardFlight::kDrawMs));
            figures.drawFrames.add(frames(drawn));
        }
        printSample(options, "D -> a card flies to the hand", drawn);
        settle(x, game, quiet);
        x.key(XK_p);
        settle(x, game, 1200);
    }
    if (!x.pumpUntil(counted, 3000)) {
        figures.notes.push_back("a round did not end: PLAY AGAIN not measured in that run");
        figures.againFirst.missing++;
        figures.againSettled.missing++;
        closeWindow(x, game);
        return;
    }
    settle(x, game, 1000);

    // Enter on the result panel is PLAY AGAIN.
    at = x.key(XK_Return);
    const Answer again = answer(x, game, at, quiet);
    figures.againFirst.add(again, &Answer::first);
    figures.againSettled.add(again, &Answer::settled);
    printSample(options, "PLAY AGAIN -> the new deal", again);
    settle(x, game, quiet);
    closeWindow(x, game);
}

std::optional<Options> readOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (name == "--game") {
            options.game = value();
        } else if (name == "--minimal") {
            options.minimalProgram = value();
        } else if (name == "--runs") {
            options.runs = std::atoi(value().c_str());
        } else if (name == "--quiet") {
            options.quietMs = std::atof(value().c_str());
        } else if (name == "--samples") {
            options.samples = true;
        } else {
            return std::nullopt;
        }
    }
    if (options.game.empty() || options.minimalProgram.empty() || options.runs < 1 ||
        options.quietMs < 50) {
        return std::nullopt;
    }
    return options;
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    double one = NAN;
    in >> one;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", one);
    return text;
}

void row(const char* what, const Series& first, const Series& settled) {
    std::printf("%-38s %-28s %s\n", what, first.text().c_str(), settled.text().c_str());
}

void row(const char* what, const Series& values) {
    std::printf("%-38s %s\n", what, values.text().c_str());
}

void report(const Figures& figures, const Options& options, const PlannedRound& round,
            const XSession& x, const std::string& loadBefore) {
    std::printf(
        "\nwindow_drawing_probe: %d run(s) on a %dx%d X display, quiet %.0f ms, deal seed "
        "%llu (%d draws); load average %s before, %s after\n",
        options.runs, x.screenWidth(), x.screenHeight(), options.quietMs,
        static_cast<unsigned long long>(round.seed), round.draws, loadBefore.c_str(),
        loadAverage().c_str());
    std::printf("ms from the change: min median max (count)\n\n");
    std::printf("%-38s %-28s %s\n", "after a resize (7 a run)", "first drawing",
                "last drawing (settled)");
    for (int who = 0; who < 3; ++who) {
        row(kSubjectNames[who], figures.resizeFirst[who], figures.resizeSettled[who]);
    }
    std::printf("\n%-38s %-16s %-16s %s\n", "each resize, medians: first / settled", "minimal",
                "menu", "table");
    for (std::size_t step = 0; step < std::size(kSizes); ++step) {
        char size[32];
        std::snprintf(size, sizeof size, "  %d: to %dx%d", int(step) + 1, kSizes[step].first,
                      kSizes[step].second);
        std::printf("%-38s", size);
        for (int who = 0; who < 3; ++who) {
            const double first = figures.stepFirst[who][step].median();
            const double settled = figures.stepSettled[who][step].median();
            char pair[32] = "-";
            if (!std::isnan(first) && !std::isnan(settled)) {
                std::snprintf(pair, sizeof pair, "%.0f / %.0f", first, settled);
            }
            std::printf(" %-16s", pair);
        }
        std::printf("\n");
    }
    std::printf("\n%-38s %-28s %s\n", "", "first drawing", "last drawing (settled)");
    row("key 1 -> the Classic table", figures.keyFirst, figures.keySettled);
    row("PLAY AGAIN (Enter) -> the new deal", figures.againFirst, figures.againSettled);
    std::printf("\nlongest gap between frames while a card flies\n");
    row("  a card played (Enter)", figures.playGap);
    row("  a card drawn (D)", figures.drawGap);
    std::printf("frames in a card's flight\n");
    row("  a card played (Enter)", figures.playFrames);
    row("  a card drawn (D)", figures.drawFrames);
    for (const std::string& note : figures.notes) std::printf("note: %s\n", note.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = readOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: window_drawing_probe --game TAVUMO --minimal FIRST_FRAME_MINIMAL "
                     "[--runs N] [--quiet MS] [--samples]\n(on an X display with DAMAGE and "
                     "XTEST, as bench/window_drawing_bench.sh gives it)\n");
        return 2;
    }
    signal(SIGTERM, onSignal);
    signal(SIGINT, onSignal);
    signal(SIGHUP, onSignal);
    const std::optional<PlannedRound> round = plannedRound();
    if (!round) XSession::fail("no deal ends soon enough with the player only drawing");

    // Under TMPDIR when given: the script's folder, which it removes however the run ends.
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern =
        std::string(temporary && *temporary ? temporary : "/tmp") + "/window-drawing-XXXXXX";
    const char* folder = mkdtemp(pattern.data());
    if (folder == nullptr) XSession::fail("cannot make a temporary folder");

    const std::string loadBefore = loadAverage();
    XSession x;
    if (x.screenWidth() < kMinimalX + 1920 || x.screenHeight() < 1080) {
        XSession::fail("the screen must hold both windows at 1920x1080 side by side (3840x1200)");
    }
    Figures figures;
    Watched minimalWindow;
    minimalWindow.label = "first_frame_minimal";
    minimalWindow.log = std::string(folder) + "/minimal.log";
    if (!openWindow(x, minimalWindow, {options->minimalProgram, "--stay-open"}, {})) return 1;
    x.moveResize(minimalWindow.window, kMinimalX, 0, kOpenWidth, kOpenHeight);
    settle(x, minimalWindow, 500);

    for (int i = 0; i < options->runs; ++i) {
        const std::string runFolder = std::string(folder) + "/run" + std::to_string(i + 1);
        std::filesystem::create_directories(runFolder);
        if (options->samples) std::printf("run %d\n", i + 1);
        run(x, minimalWindow, *round, runFolder, figures, *options);
    }
    closeWindow(x, minimalWindow);
    report(figures, *options, *round, x, loadBefore);
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return figures.notes.empty() ? 0 : 1;  // 1: printed, but a step could not be taken
}

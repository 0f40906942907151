// Stand-ins for a broken game library, one per way it can fail the host: built once per
// TAVUMO_FIXTURE_* switch into its own module.

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

class QWidget;

#if defined(TAVUMO_FIXTURE_NO_ENTRY)
// The entry under a wrong name.
extern "C" Q_DECL_EXPORT QWidget* tavumoAppStart(int, const char* const*) {
    return nullptr;
}
#elif defined(TAVUMO_FIXTURE_UNRESOLVED_SYMBOL)
// Built against a function that no library provides.
extern "C" void tavumoFixtureMissing();
extern "C" Q_DECL_EXPORT QWidget* tavumoAppMain(int, const char* const*) {
    tavumoFixtureMissing();
    return nullptr;
}
#elif defined(TAVUMO_FIXTURE_NO_ROOT)
// The game cannot start and says so by returning no root.
extern "C" Q_DECL_EXPORT QWidget* tavumoAppMain(int, const char* const*) {
    return nullptr;
}
#elif defined(TAVUMO_FIXTURE_ECHO_ARGUMENTS)
// Writes what it was handed, one argument a line, then the seed the game would deal with, and
// gives no root.
extern "C" Q_DECL_EXPORT QWidget* tavumoAppMain(int argc, const char* const* utf8Args) {
    for (int i = 0; i < argc; ++i) std::printf("[%s]\n", utf8Args[i]);
    std::printf("%s\n", utf8Args[argc] == nullptr ? "end" : "no terminating null");
    const char* seed = std::getenv("TAVUMO_SEED");
    std::printf("TAVUMO_SEED=%s\n", seed ? seed : "(unset)");
    return nullptr;
}
#endif

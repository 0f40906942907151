// Outside Windows the desktop takes care of consoles, title bars and argument encoding itself.

#include "native_platform.h"

namespace tavumo::host {

void attachToConsole() {}
void attachConsole() {}
void showStartFailure(const std::string&) {}
void sendMessagesToStandardError() {}

ComApartment::ComApartment() = default;
ComApartment::~ComApartment() = default;

std::optional<std::vector<std::string>> commandLineArguments() {
    return std::nullopt;
}
std::optional<bool> appsUseLightTheme() {
    return std::nullopt;
}
void applyTheme(std::uintptr_t) {}
bool isThemeChangeMessage(const void*) {
    return false;
}

}  // namespace tavumo::host

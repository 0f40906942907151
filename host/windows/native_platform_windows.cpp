// Win32 and the standard library only: this file is also cross-compiled and tested without Qt.

#include <dwmapi.h>
#include <io.h>
#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <iostream>
#include <string>

#include "native_platform.h"
#include "utf8_arguments.h"

namespace tavumo::host {

namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers do not name it yet.
constexpr DWORD kImmersiveDarkModeAttribute = 20;

constexpr wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// A GUI program starts with its standard streams pointing nowhere; once a console is attached,
// those are pointed at it. A stream that the shell redirected (to a file or a pipe) is kept.
void pointAtConsoleIfUnconnected(FILE* stream) {
    if (_fileno(stream) >= 0) return;
    FILE* unused = nullptr;
    freopen_s(&unused, "CONOUT$", "w", stream);
}

std::u16string utf16Of(const wchar_t* text) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    std::u16string units;
    if (text == nullptr) return units;
    units.reserve(std::wcslen(text));
    for (; *text != L'\0'; ++text) units.push_back(static_cast<char16_t>(*text));
    return units;
}

// Whether standard error leads somewhere: a console, a file or a pipe. A program started from the
// desktop has none.
bool hasStandardError() {
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    return error != nullptr && error != INVALID_HANDLE_VALUE;
}

}  // namespace

void attachToConsole() {
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        pointAtConsoleIfUnconnected(stdout);
        pointAtConsoleIfUnconnected(stderr);
        std::ios::sync_with_stdio();
        return;
    }
    if (IsDebuggerPresent()) attachConsole();
}

void attachConsole() {
    if (!AllocConsole()) return;
    FILE* unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0) _dup2(_fileno(stdout), 1);
    if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0) _dup2(_fileno(stdout), 2);
    // Qt writes its messages through these C streams, so nothing else needs telling.
    std::ios::sync_with_stdio();
}

void sendMessagesToStandardError() {
    // Read by Qt's default message handler through the C runtime's copy of the environment, which
    // _putenv_s updates; set before Qt first logs.
    if (hasStandardError()) _putenv_s("QT_FORCE_STDERR_LOGGING", "1");
}

void showStartFailure(const std::string& utf8Text) {
    if (hasStandardError()) return;
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8Text.data(), int(utf8Text.size()),
                                           nullptr, 0);
    std::wstring text(std::size_t(length > 0 ? length : 0), L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_UTF8, 0, utf8Text.data(), int(utf8Text.size()), text.data(),
                            length);
    }
    MessageBoxW(nullptr, text.c_str(), L"TAVUMO", MB_OK | MB_ICONERROR);
}

ComApartment::ComApartment()
    : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

ComApartment::~ComApartment() {
    // Only a successful initialisation is balanced; a refused one must not be undone.
    if (initialised_) CoUninitialize();
}

std::optional<std::vector<std::string>> commandLineArguments() {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** split = CommandLineToArgvW(GetCommandLineW(), &count);
    if (split == nullptr) return arguments;
    for (int i = 1; i < count; ++i) {
        const std::u16string units = utf16Of(split[i]);
        arguments.push_back(toUtf8(split[i] == nullptr ? std::u16string_view() : units));
    }
    LocalFree(split);
    return arguments;
}

std::optional<bool> appsUseLightTheme() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, L"AppsUseLightTheme", RRF_RT_REG_DWORD,
                     nullptr, &value, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value != 0;
}

void applyTheme(std::uintptr_t nativeWindow) {
    const std::optional<bool> light = appsUseLightTheme();
    if (!light) return;
    const BOOL dark = *light ? FALSE : TRUE;
    DwmSetWindowAttribute(reinterpret_cast<HWND>(nativeWindow), kImmersiveDarkModeAttribute, &dark,
                          sizeof(dark));
}

bool isThemeChangeMessage(const void* nativeMessage) {
    const auto* message = static_cast<const MSG*>(nativeMessage);
    if (message->message == WM_DWMCOLORIZATIONCOLORCHANGED) return true;
    if (message->message != WM_SETTINGCHANGE || message->lParam == 0) return false;
    return std::wcscmp(reinterpret_cast<const wchar_t*>(message->lParam), L"ImmersiveColorSet") ==
           0;
}

}  // namespace tavumo::host

// The host's Windows pieces, cross-built without Qt and run under Wine: the command line as the
// game receives it, the light or dark setting and the messages that announce its change, COM's
// apartment, and the executable's icon, version block and manifest (linked in from the same
// resource script as tavumo.exe).

#include <objbase.h>
#include <windows.h>
#include <winver.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "native_platform.h"
#include "tavumo_version.h"

namespace {

using namespace tavumo::host;

// Raised by check and turned into the exit code by main. The child process has its own copy and
// reports through its exit code instead.
int failures = 0;

// The version the CMake project gives, as the block's wide strings hold it.
#define TAVUMO_WIDE_TEXT(text) L##text
// The second macro is needed so that TAVUMO_VERSION_TEXT is expanded before L is pasted on;
// pasting directly would give the unknown name LTAVUMO_VERSION_TEXT.
#define TAVUMO_WIDE(text) TAVUMO_WIDE_TEXT(text)
const wchar_t kVersion[] = TAVUMO_WIDE(TAVUMO_VERSION_TEXT);

// A failure is counted but doesn't stop the run, so a caller that goes on to use a pointer it has
// just checked must test it again itself.
void check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what);
    if (!ok) ++failures;
}

// What the child must receive for the command line below: the shell's quoting rules, an empty
// argument, letters beyond ASCII, a pair of surrogates and a lone one (which reaches the game as
// an empty text).
const wchar_t kChildArguments[] =
    L"--child plain \"two words\" \"say \\\"hi\\\"\" back\\\\slash \"\" \xD83C caf\u00E9 "
    L"\xD83C\xDCA1";
// The program's own name is not in the list. Backslashes count as escapes only before a quote, so
// the two in back\\slash both survive, while \"hi\" loses its backslashes. The lone surrogate
// still takes its place as an empty text, so the arguments after it don't shift.
const std::vector<std::string> kChildExpects = {"--child",    "plain",         "two words",
                                                "say \"hi\"", "back\\\\slash", "",
                                                "",           "caf\xC3\xA9",   "\xF0\x9F\x82\xA1"};

// Runs in the second process. It reads the command line through commandLineArguments and not from
// argv, since that function is what is being tested. The list is printed only on a mismatch.
int childMain() {
    const std::optional<std::vector<std::string>> arguments = commandLineArguments();
    // An optional without a value never equals the list, so a failed read ends as a mismatch too.
    if (arguments == kChildExpects) return 0;
    std::printf("child received %zu arguments:\n", arguments ? arguments->size() : 0);
    if (arguments) {
        for (const std::string& argument : *arguments) std::printf("  [%s]\n", argument.c_str());
    }
    return 1;
}

// Starts this same executable again with a known command line and judges it by its exit code: 0
// only if childMain received exactly the expected list.
void checkCommandLine() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    // The quotes keep a path with spaces together as one argument; otherwise its pieces would be
    // counted among the arguments. CreateProcessW may write into the command line, so it gets the
    // string's own buffer and not a literal.
    std::wstring line = L"\"" + std::wstring(self) + L"\" " + kChildArguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessW(self, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                        nullptr, &startup, &process);
    // Neither of childMain's results, so it can't pass for success if the process never starts.
    DWORD code = 99;
    if (started) {
        // Without the wait the exit code could be read while the child still runs, and would then
        // be STILL_ACTIVE.
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    check(started && code == 0, "the arguments after the program reach the game as UTF-8");
}

// Writes the current user's setting, or deletes it when there is no value, so that the unreadable
// case can be tested as well.
void setLightSetting(std::optional<DWORD> value) {
    const wchar_t* key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    if (value) {
        RegSetKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme", REG_DWORD, &*value,
                        sizeof(DWORD));
    } else {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme");
    }
}

void checkThemeSetting() {
    setLightSetting(0);
    // The comparison is with an optional, so a setting that could not be read is not taken for
    // dark: an empty optional is not equal to false.
    check(appsUseLightTheme() == false, "AppsUseLightTheme 0 means dark apps");
    setLightSetting(1);
    check(appsUseLightTheme() == true, "AppsUseLightTheme 1 means light apps");
    setLightSetting(std::nullopt);
    check(!appsUseLightTheme().has_value(), "no AppsUseLightTheme cannot be read");

    struct Case {
        UINT message;
        // The text WM_SETTINGCHANGE carries in lParam to say what changed. It may be null, so the
        // code under test has to check it before comparing.
        const wchar_t* area;
        bool themeChange;
    };
    for (const Case& c :
         {Case{WM_SETTINGCHANGE, L"ImmersiveColorSet", true},
          Case{WM_SETTINGCHANGE, L"Policy", false}, Case{WM_SETTINGCHANGE, nullptr, false},
          Case{WM_DWMCOLORIZATIONCOLORCHANGED, nullptr, true},
          Case{WM_THEMECHANGED, nullptr, false}}) {
        MSG message{};
        message.message = c.message;
        message.lParam = reinterpret_cast<LPARAM>(c.area);
        check(isThemeChangeMessage(&message) == c.themeChange,
              c.themeChange ? "a theme change message is recognised"
                            : "another message is not taken for a theme change");
    }
}

// Tests the apartment from outside by asking COM for the other threading model, once while the
// object lives and once after its scope has closed.
void checkComApartment() {
    {
        const ComApartment apartment;
        // A thread can't change its model while COM is initialised, so the refusal shows that a
        // single-threaded apartment is in force.
        const HRESULT multi = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        check(multi == RPC_E_CHANGED_MODE, "COM runs this thread as a single-threaded apartment");
        // Each successful CoInitializeEx needs its own CoUninitialize; a refused one must not have
        // any. If the first check fails, this keeps the count even for the second.
        if (SUCCEEDED(multi)) CoUninitialize();
    }
    const HRESULT after = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // S_OK means this call was the first on the thread. A leftover single-threaded apartment would
    // give RPC_E_CHANGED_MODE, a leftover multithreaded one S_FALSE.
    check(after == S_OK, "COM is uninitialised when the apartment ends");
    if (SUCCEEDED(after)) CoUninitialize();
}

#pragma pack(push, 2)
// Laid over the raw resource, so the packing matters: an entry takes 14 bytes, while default
// alignment would pad it to 16 and misread every entry after the first.
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitsPerPixel;
    DWORD bytes;
    WORD id;
};
struct IconGroup {
    WORD reserved;
    WORD type;
    WORD count;
    // Declared with one entry, but count says how many really follow in the resource.
    IconGroupEntry entries[1];
};
#pragma pack(pop)

// Looks in the running executable itself. The memory belongs to the loaded module and must not be
// freed. When nothing is found, size stays as it was, so callers set it to 0 first.
const void* resource(LPCWSTR name, LPCWSTR type, DWORD* size) {
    HRSRC found = FindResourceW(nullptr, name, type);
    if (found == nullptr) return nullptr;
    *size = SizeofResource(nullptr, found);
    return LockResource(LoadResource(nullptr, found));
}

void checkIcon() {
    DWORD size = 0;
    const auto* group =
        static_cast<const IconGroup*>(resource(MAKEINTRESOURCEW(101), RT_GROUP_ICON, &size));
    check(group != nullptr, "icon resource 101 exists");
    if (group == nullptr) return;
    std::vector<int> sizes;
    bool allTrueColour = true;
    for (WORD i = 0; i < group->count; ++i) {
        const IconGroupEntry& entry = group->entries[i];
        // The width is a single byte, which can't hold 256, so the icon format writes 0 for it.
        sizes.push_back(entry.width == 0 ? 256 : entry.width);
        allTrueColour = allTrueColour && entry.bitsPerPixel == 32;
    }
    // Compares order and number too, so a repeated or reordered image fails just as a lacking one
    // does.
    check(sizes == std::vector<int>{16, 24, 32, 48, 64, 128, 256},
          "icon 101 holds 16, 24, 32, 48, 64, 128 and 256 pixels");
    check(allTrueColour, "every icon image has 32 bits per pixel");
}

void checkVersion() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    // The size is 0 when the file has no version block, which leaves the vector empty. The
    // pointers VerQueryValueW gives out below point into this buffer, so it must outlive them.
    std::vector<char> block(GetFileVersionInfoSizeW(self, nullptr));
    check(!block.empty() && GetFileVersionInfoW(self, 0, DWORD(block.size()), block.data()),
          "the version block exists");
    if (block.empty()) return;
    struct Case {
        const wchar_t* name;
        const wchar_t* value;
    };
    for (const Case& c :
         {Case{L"CompanyName", L"Orvika Tech Solutions LTD"}, Case{L"ProductName", L"TAVUMO"},
          Case{L"FileDescription", L"TAVUMO - Ugandan Zimoka"}, Case{L"InternalName", L"tavumo"},
          Case{L"OriginalFilename", L"tavumo.exe"}, Case{L"FileVersion", kVersion},
          Case{L"ProductVersion", kVersion}}) {
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904e4\\") + c.name;
        void* value = nullptr;
        UINT length = 0;
        const bool found = VerQueryValueW(block.data(), path.c_str(), &value, &length);
        const bool same = found && std::wstring(static_cast<const wchar_t*>(value)) == c.value;
        const std::wstring name(c.name);
        // Narrows letter by letter, which is enough for the plain ASCII names in the table.
        check(same, ("version string " + std::string(name.begin(), name.end())).c_str());
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    const bool found =
        VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length);
    const DWORD high = MAKELONG(TAVUMO_VERSION_MINOR, TAVUMO_VERSION_MAJOR);
    const DWORD low = MAKELONG(TAVUMO_VERSION_BUILD, TAVUMO_VERSION_PATCH);
    check(found && fixed->dwFileVersionMS == high && fixed->dwFileVersionLS == low &&
              fixed->dwProductVersionMS == high && fixed->dwProductVersionLS == low,
          "file and product version are the project's four numbers");
}

void checkManifest() {
    DWORD size = 0;
    const auto* text =
        static_cast<const char*>(resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24), &size));
    // Resource text has no terminating zero, so its length must come from size. Without a manifest
    // the text is empty and all three checks fail without touching a null pointer.
    const std::string manifest = text ? std::string(text, size) : std::string();
    // The searches are for plain text, not parsed XML, so other quotes or added spaces in the
    // manifest would fail them.
    check(manifest.find("level=\"asInvoker\"") != std::string::npos,
          "the manifest asks to run as the invoking user");
    check(manifest.find(">PerMonitorV2<") != std::string::npos,
          "the manifest declares per-monitor DPI awareness, version 2");
    check(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}") != std::string::npos,
          "the manifest declares Windows 10 and later");
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the checks: a child that ran them would start a child of its own, and so on
    // without end.
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return childMain();
    checkCommandLine();
    checkThemeSetting();
    checkComApartment();
    checkIcon();
    checkVersion();
    checkManifest();
    std::printf("%d failed\n", failures);
    return failures == 0 ? 0 : 1;
}

// tavumo: opens the game's window and runs the game library (data/app.so beside this program)
// inside it. Every failure before the window appears ends the program with exit code 1 and one
// line on standard error saying what is missing where; closing the window ends it with 0. The
// command line is read first: help and the version need no window, and a mistake in it ends the
// program with exit code 2.

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStringList>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "command_line.h"
#include "game_library.h"
#include "game_window.h"
#include "native_platform.h"
#include "utf8_arguments.h"

namespace {

using namespace tavumo::host;

// One line on standard error; the program then ends with exit code 1.
int reportStartFailure(const QString& what) {
    const QByteArray line = QStringLiteral("tavumo: %1").arg(what).toUtf8();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
    showStartFailure(line.toStdString());
    return 1;
}

// Until the game library is loaded and the window exists, Qt's own messages are held back, so a
// start that fails says why in one line of ours: a platform that cannot open a window (no
// display) no longer aborts with Qt's advice, and unrelated notices do not bury the reason. A
// start that goes on passes them on unchanged, in order. Until the window is shown, a fatal
// message still ends the start with exit code 1 and one line.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QtMessageHandler previousHandler = nullptr;
bool holding = true;
std::vector<HeldMessage> held;

void startMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt's fatal text is generic advice; the warning before it names the cause.
        QString reason = text;
        for (auto it = held.rbegin(); it != held.rend(); ++it) {
            if (it->type == QtWarningMsg || it->type == QtCriticalMsg) {
                reason = it->text;
                break;
            }
        }
        reportStartFailure(QStringLiteral("cannot open the game's window: %1")
                               .arg(reason.section(QLatin1Char('\n'), 0, 0)));
        std::_Exit(1);
    }
    if (holding) {
        held.push_back({type, QByteArray(context.category), text});
        return;
    }
    previousHandler(type, context, text);
}

void passOnHeldMessages() {
    holding = false;
    for (const HeldMessage& message : std::exchange(held, {})) {
        // A message without a category stays without one (not an empty name printed before it).
        const char* category =
            message.category.isNull() ? nullptr : message.category.constData();
        const QMessageLogContext context(nullptr, 0, nullptr, category);
        previousHandler(message.type, context, message.text);
    }
}

// The arguments after the program's name, as UTF-8: Windows' own command line where there is
// one, otherwise Qt's decoding of what the system passed.
std::vector<std::string> gameArguments() {
    if (auto native = commandLineArguments()) return *native;
    std::vector<std::string> arguments;
    const QStringList given = QCoreApplication::arguments();
    for (qsizetype i = 1; i < given.size(); ++i) {
        const QString& argument = given.at(i);
        arguments.push_back(toUtf8(std::u16string_view(
            reinterpret_cast<const char16_t*>(argument.utf16()), std::size_t(argument.size()))));
    }
    return arguments;
}

// The arguments after the program's name, before Qt is started: Windows' own command line where
// there is one, otherwise the system's bytes in the locale's encoding, as Qt itself reads them.
QStringList hostArguments(int argc, char* argv[]) {
    QStringList arguments;
    if (auto native = commandLineArguments()) {
        for (const std::string& argument : *native) {
            arguments.push_back(QString::fromUtf8(argument.data(), qsizetype(argument.size())));
        }
        return arguments;
    }
    for (int i = 1; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// Only the sizes the title bar, the task bar and the window switcher show: the window system is
// handed every size the icon holds, each decoded while the window opens (the file manager and
// the menus take the installed icons instead).
QIcon gameIcon(const QDir& dataFolder) {
    QIcon icon;
    for (const int size : {16, 32, 48, 128}) {
        icon.addFile(dataFolder.filePath(QStringLiteral("assets/images/icon_%1.png").arg(size)),
                     QSize(size, size));
    }
    return icon;
}

// The table's pictures (the wood, the cloth, shadows, cards at a size) are blocks of hundreds of
// kilobytes that come and go with pages and window sizes. Once the first such block is freed,
// glibc raises the size from which a block gets a mapping of its own and keeps the later ones
// in its heap, where a picture let go stays counted against the game until the heap happens to
// shrink. A fixed threshold gives each picture its own mapping, returned as soon as it goes.
void returnPicturesAsTheyGo() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
    returnPicturesAsTheyGo();
    attachToConsole();
    sendMessagesToStandardError();
    const CommandLine command = readCommandLine(hostArguments(argc, argv));
    switch (command.action) {
    case CommandLine::Action::showHelp:
        print(stdout, usageText());
        return 0;
    case CommandLine::Action::showVersion:
        print(stdout, versionText());
        return 0;
    case CommandLine::Action::refuse:
        print(stderr, QStringLiteral("tavumo: %1\n\n%2").arg(command.error, usageText()));
        return 2;
    case CommandLine::Action::play:
        break;
    }
    // The game takes its seed from the environment, where the library finds it.
    if (command.seed) qputenv("TAVUMO_SEED", QByteArray::number(qulonglong(*command.seed)));

    const ComApartment com;

    previousHandler = qInstallMessageHandler(startMessageHandler);
    QApplication app(argc, argv);
    // Ties the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TAVUMO_APP_ID));

    const QDir dataFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
    const QString libraryPath = dataFolder.filePath(QStringLiteral("app.so"));
    const GameLibrary library = loadGameLibrary(libraryPath);
    if (library.entry == nullptr) return reportStartFailure(library.error);

    // The window's icon in the title bar and task bar, from the game's own pictures (on Windows
    // the executable's icon resource serves only the file manager).
    QApplication::setWindowIcon(gameIcon(dataFolder));
    GameWindow window;
    passOnHeldMessages();

    // Kept for the whole run, as the library may hold on to them.
    const std::vector<std::string> arguments = gameArguments();
    std::vector<const char*> argumentPointers;
    for (const std::string& argument : arguments) argumentPointers.push_back(argument.c_str());
    argumentPointers.push_back(nullptr);

    QWidget* root = library.entry(int(arguments.size()), argumentPointers.data());
    if (root == nullptr) {
        return reportStartFailure(
            QStringLiteral("the game library %1 gave no window content")
                .arg(QDir::toNativeSeparators(libraryPath)));
    }
    window.embed(root);

    // For measuring start-up: the time to the first frame on screen, and nothing after it.
    if (qEnvironmentVariableIntValue("TAVUMO_EXIT_AFTER_FIRST_FRAME") == 1) {
        window.setOnFirstFrame([] { QCoreApplication::exit(0); });
    }
    window.showWhenReady();
    qInstallMessageHandler(previousHandler);
    return app.exec();
}

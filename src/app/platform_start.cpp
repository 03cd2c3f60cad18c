#include "app/platform_start.h"

#include "app/display_check.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <vector>

namespace app {

namespace {
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// What Qt says while it starts. Qt's message handler is a plain function,
// so the hold it fills is the one of the start-up under way; Qt's threads
// may speak at any time, so the hold is taken and let go under a lock.
struct Hold {
    std::string platform;
    bool runtimeFolderHidden = false;
    bool failed = false; // then the one line says it all
    std::vector<HeldMessage> messages;
};
std::mutex holdGuard;
Hold* startingUp = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const std::lock_guard lock(holdGuard);
    if (!startingUp) {
        // Qt has started in the meantime: the usual handler is back.
        qt_message_output(type, context, text);
        return;
    }
    if (type == QtFatalMsg) {
        // Qt gives up on its platform and would abort next.
        std::fprintf(stderr, "%s\n", DisplayCheck::platformFailure(startingUp->platform).c_str());
        std::_Exit(1);
    }
    // Qt's complaint that it has no runtime folder, which the game keeps so.
    if (startingUp->runtimeFolderHidden && text.startsWith(QLatin1String("QStandardPaths: ")))
        return;
    startingUp->messages.push_back({type, context.category, text});
}

// Holds what Qt says from now until it goes, then hands it on.
class HeldOutput {
public:
    explicit HeldOutput(Hold& hold) : hold_(hold)
    {
        const std::lock_guard lock(holdGuard);
        startingUp = &hold_;
        usual_ = qInstallMessageHandler(holdMessage);
    }
    ~HeldOutput()
    {
        {
            const std::lock_guard lock(holdGuard);
            qInstallMessageHandler(usual_);
            startingUp = nullptr;
        }
        if (hold_.failed)
            return;
        for (const HeldMessage& message : hold_.messages)
            qt_message_output(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.constData()),
                              message.text);
    }
    HeldOutput(const HeldOutput&) = delete;
    HeldOutput& operator=(const HeldOutput&) = delete;

private:
    Hold& hold_;
    QtMessageHandler usual_ = nullptr;
};

std::optional<std::string> variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Qt 6.4 asks for the runtime folder while it starts, to see whether the
// game runs in a sandbox; with XDG_RUNTIME_DIR unset it would make
// TMPDIR/runtime-USER. Where TMPDIR names a device, no folder can be made and
// Qt concludes that there is no sandbox. TMPDIR is the player's again as
// soon as Qt has started.
class RuntimeFolderHidden {
public:
    RuntimeFolderHidden() : tmpdir_(variable("TMPDIR")) { setenv("TMPDIR", "/dev/null", 1); }
    ~RuntimeFolderHidden()
    {
        if (tmpdir_)
            setenv("TMPDIR", tmpdir_->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    RuntimeFolderHidden(const RuntimeFolderHidden&) = delete;
    RuntimeFolderHidden& operator=(const RuntimeFolderHidden&) = delete;

private:
    std::optional<std::string> tmpdir_;
};
} // namespace

std::unique_ptr<QApplication> startQt(const std::string& platform, int& argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
    Hold hold{platform, variable("XDG_RUNTIME_DIR").value_or("").empty(), false, {}};
    const HeldOutput held(hold);
    std::optional<RuntimeFolderHidden> hidden;
    if (hold.runtimeFolderHidden)
        hidden.emplace();
    auto application = std::make_unique<QApplication>(argc, argv);
    // A platform that starts without a screen (a framebuffer that is not
    // there) would abort at the first window.
    if (QGuiApplication::screens().isEmpty()) {
        hold.failed = true;
        std::fprintf(stderr, "%s\n", DisplayCheck::platformFailure(platform).c_str());
        return nullptr;
    }
    return application;
}

} // namespace app

#include "platform/engine/Application.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/log/Console.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {
bool g_headless = false;
std::string g_version = "0.1.0";

bool IsWebAddress(const std::string& url)
{
    const bool scheme = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    // Control characters and spaces have no place in an address handed to another program.
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return false;
    return scheme && url.size() > 8;
}

// The current run's quit request, kept in its engine's services.
struct QuitRequest {
    bool asked = false;
};
} // namespace

namespace Application {

void Quit()
{
    if (Engine* engine = Engine::Current()) engine->services().Get<QuitRequest>().asked = true;
}

bool quitRequested()
{
    Engine* engine = Engine::Current();
    const QuitRequest* request = engine ? engine->services().Find<QuitRequest>() : nullptr;
    return request && request->asked;
}
std::string version() { return g_version; }
void SetVersion(std::string version) { g_version = std::move(version); }
bool isEditor() { return false; }

bool isMobilePlatform()
{
    const PlatformFamily f = Screen::platform();
    return f == PlatformFamily::Android || f == PlatformFamily::IPhone;
}

void SetHeadless(bool headless) { g_headless = headless; }

bool OpenURL(const std::string& url)
{
    if (!IsWebAddress(url)) {
        Debug::LogWarning("Refused to open '" + url + "': only http and https addresses are opened");
        return false;
    }
    if (g_headless) {
        Debug::Log("Open URL " + url);
        return true;
    }
    char program[] = "xdg-open";
    std::string arg = url;
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        Debug::LogWarning("Could not start xdg-open for " + url);
        return false;
    }
    // Reaped without blocking the frame: xdg-open hands over to the browser and exits quickly.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

} // namespace Application

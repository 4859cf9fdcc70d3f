#pragma once

// The running application: quitting, the version, the platform and opening web pages.

#include <string>

namespace Application {
// Asks the app to end after this frame. The request belongs to the current engine: it ends that
// run only, and a fresh engine starts without one (nothing happens without an engine).
void Quit();
bool quitRequested();
std::string version();
void SetVersion(std::string version);
bool isEditor();
// Phones and tablets (Android, iPhone).
bool isMobilePlatform();
// Opens an http or https address in the user's browser; any other scheme is refused and logged.
// The browser is started with an argument vector, never a shell. Headless runs only log it.
bool OpenURL(const std::string& url);
void SetHeadless(bool headless);
} // namespace Application

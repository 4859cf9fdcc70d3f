#pragma once

// The running application: quitting, the version, the platform and opening web pages.

#include <string>

namespace Application {
// Asks the app to end after this frame.
void Quit();
bool quitRequested();
void ResetQuit();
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

/*
 * Puts the process-wide state of the managers, services, input, audio, message overlay and
 * settings back one owner at a time, starting with the game manager and its build override.
 */
#include "flow/game/GameProcessState.h"

#include "core/audio/AudioManager.h"
#include "core/device/ResolutionManager.h"
#include "core/game/GameManager.h"
#include "core/input/InputHandler.h"
#include "core/services/AchievementManager.h"
#include "core/services/PlatformServices.h"
#include "core/services/ServicesCore.h"
#include "platform/io/SettingsStore.h"
#include "platform/log/Console.h"
#include "ui/menus/MessageOverlay.h"

void ResetGameProcessState()
{
    GameManager::ResetForTests();
    GameManager::SetBuildOverride("");
    ResolutionManager::ResetForTests();
    ServicesCore::ResetForTests();
    GameServicesKit::ResetForTests();
    AchievementManager::SetServicesSetup({});
    InputHandler::ResetForTests();
    AudioManager::ResetForTests();
    MessageOverlay::ResetForTests();
    SettingsStore::Reset();
    // The load manager switches the console by the chosen build's filterConsoleDebug, so a run may
    // have left it off.
    Console::SetEnabled(true);
}

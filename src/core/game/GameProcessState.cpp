/*
 * Resets the process-wide state of the game, resolution, save, services, input, audio and message
 * classes in one call, so that one test does not see what another left behind. It also switches
 * the console back on, in case a test had silenced it.
 */
#include "core/game/GameProcessState.h"

#include "core/audio/AudioManager.h"
#include "core/device/ResolutionManager.h"
#include "core/game/GameManager.h"
#include "core/input/InputHandler.h"
#include "core/services/AchievementManager.h"
#include "core/services/PlatformServices.h"
#include "core/services/ServicesCore.h"
#include "platform/log/Console.h"
#include "save/SaveManager.h"
#include "ui/menus/MessageOverlay.h"

void ResetGameProcessState()
{
    GameManager::ResetForTests();
    GameManager::SetBuildOverride("");
    ResolutionManager::ResetForTests();
    SaveManager::ResetForTests();
    ServicesCore::ResetForTests();
    GameServicesKit::ResetForTests();
    AchievementManager::SetServicesSetup({});
    InputHandler::ResetForTests();
    AudioManager::ResetForTests();
    MessageOverlay::ResetForTests();
    Console::SetEnabled(true);
}

#include "core/device/ResolutionManager.h"

#include "core/device/DeviceManager.h"
#include "core/game/GameManager.h"
#include "core/shared/EngineServices.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Application.h"
#include "platform/log/Console.h"

HUSH_REGISTER_COMPONENT(ResolutionManagerForMobile);
HUSH_REGISTER_COMPONENT(ResolutionManagerForPC);

namespace {

// The engine's registered resolution manager.
struct ResolutionManagerState {
    Handle<ResolutionManager> instance;
};

void FirstDeviceMeasurement(Component& from)
{
    GameManager* gm = from.gameObject()->GetComponentInParent<GameManager>(true);
    DeviceManager* devices = gm ? gm->DeviceManager() : from.GetComponent<DeviceManager>();
    if (devices) devices->UpdateDeviceData();
}

} // namespace

std::string ResolutionText(const Resolution& r)
{
    return std::to_string(r.width) + " x " + std::to_string(r.height) + " @ " + std::to_string(r.refreshRate) + "Hz";
}

ResolutionManager* ResolutionManager::Instance()
{
    const ResolutionManagerState* state = ExistingEngineService<ResolutionManagerState>();
    return state ? state->instance.Get() : nullptr;
}

void ResolutionManager::AddInstance(ResolutionManager* manager)
{
    if (ResolutionManagerState* state = EngineService<ResolutionManagerState>()) state->instance = manager;
}

bool ResolutionManager::IsInitialized() { return Instance() != nullptr; }

void ResolutionManager::GoToFullSceenResolution(Resolution) { Debug::Log("GoToFullSceenResolution does nothing"); }

void ResolutionManager::GoToCurrentFullscreenResolution() { Debug::Log("GoToCurrentFullscreenResolution does nothing"); }

void ResolutionManager::SwitchBetweenFullScreenAndWindowed() { Debug::Log("SwitchBetweenFullScreenAndWindowed does nothing"); }

void ResolutionManager::GoToWindowedSceenResolution(Resolution) { Debug::Log("GoToWindowedSceenResolution does nothing"); }

void ResolutionManager::GoToCurrentWindowedResolution() { Debug::Log("GoToCurrentWindowedResolution does nothing"); }

Resolution ResolutionManager::CalculateWindowedResolution() { return Resolution{0, 0, 0}; }

std::vector<Resolution> ResolutionManager::FindFullScreenResolutions() { return {}; }

std::vector<Resolution> ResolutionManager::FindWindowedResolutions() { return {}; }

Resolution ResolutionManager::WindowedResolution()
{
    if (_windowedResolution.width == 0 && _windowedResolution.height == 0) _windowedResolution = CalculateWindowedResolution();
    return _windowedResolution;
}

const std::vector<Resolution>& ResolutionManager::WindowResolutions()
{
    if (!_windowedResolutions) _windowedResolutions = FindWindowedResolutions();
    return *_windowedResolutions;
}

const std::vector<Resolution>& ResolutionManager::FullScreenResolutions()
{
    if (!_fullScreenResolutions) _fullScreenResolutions = FindFullScreenResolutions();
    return *_fullScreenResolutions;
}

Resolution ResolutionManager::MaxWindowedResolution()
{
    const auto& list = WindowResolutions();
    if (list.empty()) return Screen::currentResolution();
    return list.back();
}

void ResolutionManagerForMobile::Awake() { nativeResolution = Screen::currentResolution(); }

void ResolutionManagerForMobile::Start()
{
    FirstDeviceMeasurement(*this);
    GameManager::BetaDebug("ResolutionManagerForMobile initilised");
    isInitialized = true;
}

void ResolutionManagerForPC::Awake()
{
    nativeResolution = Screen::currentResolution();
    isFullscreen = Screen::fullScreen();
    _windowedResolution = nativeResolution;
    _fullScreenResolution = nativeResolution;
}

void ResolutionManagerForPC::Start() { FirstDeviceMeasurement(*this); }

void ResolutionManagerForPC::StartTransitionTo(int width, int height, bool fullscreen)
{
    GameManager::BetaDebug("StartTransitionTo W " + std::to_string(width) + " H " + std::to_string(height) +
                           " fullscreen " + (fullscreen ? "True" : "False"));
    isFullscreen = fullscreen;
    Screen::SetResolution(width, height, fullscreen);
}

void ResolutionManagerForPC::GoToFullSceenResolution(Resolution resolution)
{
    _fullScreenResolution = resolution;
    GoToCurrentFullscreenResolution();
}

void ResolutionManagerForPC::GoToCurrentFullscreenResolution()
{
    if (Application::isEditor()) return;
    StartTransitionTo(_fullScreenResolution.width, _fullScreenResolution.height, true);
}

void ResolutionManagerForPC::GoToWindowedSceenResolution(Resolution resolution)
{
    _windowedResolution = resolution;
    GoToCurrentWindowedResolution();
}

void ResolutionManagerForPC::GoToCurrentWindowedResolution()
{
    if (Application::isEditor()) return;
    const Resolution windowed = WindowedResolution();
    StartTransitionTo(windowed.width, windowed.height, false);
}

void ResolutionManagerForPC::SwitchBetweenFullScreenAndWindowed()
{
    GameManager::BetaDebug("SwitchBetweenFullScreenAndWindowed ");
    if (isFullscreen)
        GoToWindowedSceenResolution(MaxWindowedResolution());
    else
        GoToFullSceenResolution(nativeResolution);
}

#pragma once

// The screen resolution keeper: which resolution and mode the game runs in, the windowed and
// full-screen choices the display menu offers, and when the screen has settled. One process-wide
// instance (`Instance()`), created by ResolutionManagerFactory on the persistent "GameManager"
// object; the load manager waits for `IsInitialized()` before it loads the first scene. The phone
// kind only records the native resolution and reports itself ready at its start; the desktop kind
// here reports itself ready at once and keeps the current screen resolution.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/engine/Screen.h"
#include "platform/scene/Component.h"

#include <optional>
#include <string>
#include <vector>

class ResolutionManager : public Behaviour {
public:
    bool isFullscreen = true;
    float nativeToMaxResRatio = 1.0f;
    Resolution nativeResolution{0, 0, 0};

    static ResolutionManager* Instance();
    static void AddInstance(ResolutionManager* manager);
    static void ResetForTests();

    // Base: an instance is registered.
    virtual bool IsInitialized();
    virtual void GoToFullSceenResolution(Resolution resolution);
    virtual void GoToCurrentFullscreenResolution();
    virtual void SwitchBetweenFullScreenAndWindowed();
    virtual void GoToWindowedSceenResolution(Resolution resolution);
    virtual void GoToCurrentWindowedResolution();
    // Base: the zero resolution.
    virtual Resolution CalculateWindowedResolution();
    // Base: empty.
    virtual std::vector<Resolution> FindFullScreenResolutions();
    // Base: none (an empty list).
    virtual std::vector<Resolution> FindWindowedResolutions();

    // When still 0 x 0, it becomes CalculateWindowedResolution().
    Resolution WindowedResolution();
    void SetWindowedResolution(Resolution resolution) { _windowedResolution = resolution; }
    // Built by FindWindowedResolutions() on first use.
    const std::vector<Resolution>& WindowResolutions();
    void SetWindowResolutions(std::vector<Resolution> list) { _windowedResolutions = std::move(list); }
    Resolution FullScreenResolution() const { return _fullScreenResolution; }
    void SetFullScreenResolution(Resolution resolution) { _fullScreenResolution = resolution; }
    // Built by FindFullScreenResolutions() on first use.
    const std::vector<Resolution>& FullScreenResolutions();
    void SetFullScreenResolutions(std::vector<Resolution> list) { _fullScreenResolutions = std::move(list); }
    // The last windowed choice; the current screen resolution when there is none.
    Resolution MaxWindowedResolution();

protected:
    Resolution _windowedResolution{0, 0, 0};
    std::optional<std::vector<Resolution>> _windowedResolutions;
    Resolution _fullScreenResolution{0, 0, 0};
    std::optional<std::vector<Resolution>> _fullScreenResolutions;

private:
    static Handle<ResolutionManager> instance;
};

class ResolutionManagerForMobile : public ResolutionManager {
public:
    bool isInitialized = false;

    bool IsInitialized() override { return isInitialized; }
    // Records the native resolution.
    void Awake() override;
    // First device measurement, then ready.
    void Start() override;
};

class ResolutionManagerForPC : public ResolutionManager {
public:
    // Ready at once: the game keeps the screen resolution it was started in.
    bool IsInitialized() override { return true; }
    void Awake() override;
    // First device measurement.
    void Start() override;

    // Outside the editor the platform is asked for the mode and size at once, and isFullscreen
    // follows; the screen has no transition to wait for here.
    void GoToFullSceenResolution(Resolution resolution) override;
    void GoToCurrentFullscreenResolution() override;
    void GoToWindowedSceenResolution(Resolution resolution) override;
    void GoToCurrentWindowedResolution() override;
    // Full screen goes to the largest windowed choice, a window to the native resolution.
    void SwitchBetweenFullScreenAndWindowed() override;

private:
    void StartTransitionTo(int width, int height, bool fullscreen);
};

// "<w> x <h> @ <refresh>Hz", for log lines.
std::string ResolutionText(const Resolution& resolution);

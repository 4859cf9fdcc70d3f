#pragma once

// The screen resolution keeper: which resolution and mode the game runs in, the windowed and
// full-screen choices the display menu offers, and when the screen has settled. One instance per
// engine (`Instance()`), created by ResolutionManagerFactory on the persistent "GameManager"
// object; the load manager waits for `IsInitialized()` before it loads the first scene. The phone
// kind only records the native resolution and reports itself ready at its start. The desktop kind
// runs the game in one aspect ratio: it lists the display's modes of that ratio (or fitted to it),
// opens the window at the largest windowed choice, switches between full screen and window, and
// asks the device manager to measure again one frame after the screen has stopped changing.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/routine/Routine.h"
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

    // The current engine's registered instance; null without one (or without an engine).
    static ResolutionManager* Instance();
    static void AddInstance(ResolutionManager* manager);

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
    // The windowed resolution as it stands, without working it out (0 x 0 before first use).
    Resolution KeptWindowedResolution() const { return _windowedResolution; }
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
    // Debug dump of the windowed list as it stands (not built here). Nothing in play calls it.
    void PrintWResolutions(const std::string& preText);

protected:
    Resolution _windowedResolution{0, 0, 0};
    std::optional<std::vector<Resolution>> _windowedResolutions;
    Resolution _fullScreenResolution{0, 0, 0};
    std::optional<std::vector<Resolution>> _fullScreenResolutions;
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
    enum class ResolutionState { FindingNative = 0, ResolutionReached = 1, TransitionToResolution = 2 };

    // The build's aspect ratio when both its parts are above 0; 16:9 otherwise.
    Vector2 aspectRatio{16.0f, 9.0f};
    float desiredAspect = 16.0f / 9.0f;
    ResolutionState resolutionState = ResolutionState::FindingNative;
    // The last screen size seen and the safe area last seen (empty at first, so the first pass
    // after the goal is reached counts as a safe-area change and measures the device).
    Vector2 lastResolution{0.0f, 0.0f};
    Rect lastSafeArea;
    int minWidth = 160;
    int minHeight = 80;
    bool updateUINextFrame = false;
    // The target of the running transition.
    Resolution goalResolution{0, 0, 0};
    float aspectRatioDelta = 0.01f;
    // The display's modes of the desired aspect, largest first (or their fitted forms).
    std::vector<Resolution> desiredResolutions;

    // True once the first transition has started or the goal was reached at once.
    bool IsInitialized() override { return resolutionState != ResolutionState::FindingNative; }
    // The desired aspect and resolutions, then the start-up routine.
    void Start() override;
    // Follows the running transition; once reached, watches the screen size, mode and safe area
    // and measures the device one frame after they have stopped changing.
    void Update() override;

    void GoToFullSceenResolution(Resolution resolution) override;
    void GoToCurrentFullscreenResolution() override;
    // Ignored while the running transition is short of its goal; otherwise full screen goes to
    // the largest windowed choice, a window to the native resolution fitted to the aspect.
    void SwitchBetweenFullScreenAndWindowed() override;
    void GoToWindowedSceenResolution(Resolution resolution) override;
    void GoToCurrentWindowedResolution() override;
    // The largest windowed choice; with none, a "No resolution" warning and the screen's.
    Resolution CalculateWindowedResolution() override;
    // The desired list fitted to the aspect, with the native (fitted) size, the screen's size in
    // full screen and, for a short list, fallbacks wider than 1000 below the native size.
    std::vector<Resolution> FindFullScreenResolutions() override;
    // The desired list less the sizes that would nearly fill the display (91% of the largest
    // desired one each way), with fallbacks below that for a short list.
    std::vector<Resolution> FindWindowedResolutions() override;

    // Ascending order: 0 only for equal sizes; otherwise by area, then width, then height.
    static int CompareResolutions(const Resolution& r1, const Resolution& r2);
    // Sorts with CompareResolutions, keeping the order of equal sizes.
    static void SortResolutions(std::vector<Resolution>& list);
    // In a sorted list of more than two entries, of two neighbours whose areas differ by less
    // than 10000 pixels the one whose whole-number width / height is farther from the desired
    // aspect goes (the earlier one when they are as far).
    void RemoveNearDuplicates(std::vector<Resolution>& list) const;
    // The table of common sizes of a 16:9 or 4:3 aspect, sorted, without refresh rates; empty
    // (with a warning) for another aspect.
    std::vector<Resolution> FallbackResolutions() const;

    // Outside the editor, when its aspect is more than aspectRatioDelta from the desired one.
    bool NeedsAdjustment(const Resolution& resolution) const;
    // Fitted to the desired aspect (logged): a wider one loses width, a narrower one height.
    Resolution AdjustResolutionToFitAspectRatio(const Resolution& resolution) const;
    // Shrunk to the desired aspect, or grown with areaIncreases.
    Resolution AdjustAspectRatio(const Resolution& resolution, bool areaIncreases) const;
    // The width (height) taken from the other side at the aspect; minWidth x minHeight when it
    // would not exceed its minimum.
    Resolution AdjustWidth(const Resolution& resolution, float aspect) const;
    Resolution AdjustHeight(const Resolution& resolution, float aspect) const;
    // The native resolution, shrunk to the desired aspect when it needs it.
    Resolution AdjustedNative() const;
    // True off the desktop, or when the screen has the goal's width or height (else logged).
    bool HasReachedGoalResolution() const;
    void ChangeState(ResolutionState newState);
    // PrintWResolutions after building the list.
    void PrintWindowedResolutions(const std::string& preText);

private:
    void InitDesiredResolutions();
    Routine InitializeResolutionRoutine();
    void StartTransitionTo(int width, int height, bool fullscreen);
};

const char* ResolutionStateName(ResolutionManagerForPC::ResolutionState state);

// "<w> x <h> @ <refresh>Hz", for log lines.
std::string ResolutionText(const Resolution& resolution);

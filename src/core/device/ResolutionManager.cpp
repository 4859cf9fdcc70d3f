/*
 * Picks window and full screen sizes of one aspect ratio on PC, switches the screen to them and
 * has the device measured once the screen has settled; the mobile manager only notes the current
 * resolution and measures at Start. On PC, Start fixes the aspect and the desired sizes, a routine
 * then reads the native size and asks for the first switch, and Update completes the switch and
 * waits for a steady frame. The size lists are built on first request and kept, so the desired
 * sizes and nativeResolution must be set before that.
 */
#include "core/device/ResolutionManager.h"

#include "core/device/DeviceManager.h"
#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/game/LogText.h"
#include "core/shared/EngineServices.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Application.h"
#include "platform/log/Console.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

HUSH_REGISTER_COMPONENT(ResolutionManagerForMobile);
HUSH_REGISTER_COMPONENT(ResolutionManagerForPC);

namespace {

// The engine's registered resolution manager.
struct ResolutionManagerState {
    Handle<ResolutionManager> instance;
};

// Asks the game manager's device manager to measure the device.
void MeasureDevice(Component& from)
{
    // The component's own object is searched only when there is no game manager; one without a
    // device manager means no measurement.
    GameManager* gm = from.gameObject()->GetComponentInParent<GameManager>(true);
    DeviceManager* devices = gm ? gm->DeviceManager() : from.GetComponent<DeviceManager>();
    if (devices) devices->UpdateDeviceData();
}

// Window sizes are held below this share of the largest size.
constexpr float kWindowFillLimit = 0.91f;
// In pixels: 1360 x 768 and 1366 x 768 differ by 4608 and count as near duplicates.
constexpr long long kNearDuplicateArea = 10000;

// Widened before multiplying, so large sizes do not overflow int.
long long Area(const Resolution& r) { return static_cast<long long>(r.width) * r.height; }

float Aspect(const Resolution& r) { return r.height != 0 ? static_cast<float>(r.width) / static_cast<float>(r.height) : 0.0f; }

// The refresh rate is left out on purpose of the comparison: two modes of one size count as the
// same.
bool SameSize(const Resolution& a, const Resolution& b) { return a.width == b.width && a.height == b.height; }

bool SameRect(const Rect& a, const Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// A side computed from the other at an aspect, to whole pixels: the float quotient of an exact
// size (1440 / (16 / 9) = 809.99994) still counts as that size.
int WholePixels(float value) { return static_cast<int>(std::floor(value + 1e-3f)); }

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
    // A later registration replaces the earlier one.
    if (ResolutionManagerState* state = EngineService<ResolutionManagerState>()) state->instance = manager;
}

bool ResolutionManager::IsInitialized() { return Instance() != nullptr; }

// These base versions only log, so a manager without its own leaves the screen as it is;
// ResolutionManagerForPC provides real ones.
void ResolutionManager::GoToFullSceenResolution(Resolution) { Debug::Log("GoToFullSceenResolution does nothing"); }

void ResolutionManager::GoToCurrentFullscreenResolution() { Debug::Log("GoToCurrentFullscreenResolution does nothing"); }

void ResolutionManager::SwitchBetweenFullScreenAndWindowed() { Debug::Log("SwitchBetweenFullScreenAndWindowed does nothing"); }

void ResolutionManager::GoToWindowedSceenResolution(Resolution) { Debug::Log("GoToWindowedSceenResolution does nothing"); }

void ResolutionManager::GoToCurrentWindowedResolution() { Debug::Log("GoToCurrentWindowedResolution does nothing"); }

// 0 x 0 is also the mark for "not calculated yet" in WindowedResolution, so this base answer is
// asked for again on each call.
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
    // An empty list counts as found too and is not searched for again. The returned reference
    // points into the cached member.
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
    // The PC list is sorted by rising area, so its last entry is the largest.
    return list.back();
}

void ResolutionManager::PrintWResolutions(const std::string& preText)
{
    // Reports a list that was not built yet instead of building it.
    if (!_windowedResolutions) {
        Debug::Log(preText + " WindowedResolutions is null");
        return;
    }
    // The hash depends on the order as well as the sizes, so two log entries can be compared
    // without reading the whole list.
    std::size_t hash = 0;
    for (const Resolution& r : *_windowedResolutions)
        hash = hash * 31 + std::hash<int>()(r.width) * 7 + std::hash<int>()(r.height) * 3 + std::hash<int>()(r.refreshRate);
    Debug::Log(preText + " WindowedResolution hashcode " + std::to_string(hash));
    for (const Resolution& r : *_windowedResolutions) Debug::Log(preText + " WindowedResolutions " + ResolutionText(r));
}

void ResolutionManagerForMobile::Awake() { nativeResolution = Screen::currentResolution(); }

void ResolutionManagerForMobile::Start()
{
    MeasureDevice(*this);
    GameManager::BetaDebug("ResolutionManagerForMobile initilised");
    isInitialized = true;
}

const char* ResolutionStateName(ResolutionManagerForPC::ResolutionState state)
{
    switch (state) {
    case ResolutionManagerForPC::ResolutionState::FindingNative: return "FindingNative";
    case ResolutionManagerForPC::ResolutionState::ResolutionReached: return "ResolutionReached";
    case ResolutionManagerForPC::ResolutionState::TransitionToResolution: return "TransitionToResolution";
    }
    return "Unknown";
}

void ResolutionManagerForPC::Start()
{
    GameManager* gm = gameObject()->GetComponentInParent<GameManager>(true);
    if (!gm) gm = GameManager::Instance();
    if (BuildSettings* build = gm ? gm->ChosenBuildSettings() : nullptr) {
        if (build->aspectRatio.x > 0.0f && build->aspectRatio.y > 0.0f) {
            aspectRatio = build->aspectRatio;
        } else {
            Console::LogWarning("Screen", TypeName() + " build settings aspect ratio " + FloatText(build->aspectRatio.x) +
                                              " : " + FloatText(build->aspectRatio.y) + " has a side that is not above 0; " +
                                              FloatText(aspectRatio.x) + " : " + FloatText(aspectRatio.y) + " is used");
        }
    }
    // Catches unusable values in the component's own field. Both sides must be above 0 to make
    // desiredAspect a usable divisor; the negated test also catches NaN.
    if (!(aspectRatio.x > 0.0f && aspectRatio.y > 0.0f)) aspectRatio = {16.0f, 9.0f};
    desiredAspect = aspectRatio.x / aspectRatio.y;
    // Needs desiredAspect from the line above and must come before the routine, which chooses from
    // the list it fills.
    InitDesiredResolutions();
    ChangeState(ResolutionState::FindingNative);
    StartRoutine(InitializeResolutionRoutine());
}

void ResolutionManagerForPC::InitDesiredResolutions()
{
    Console::Log("Screen", TypeName() + "InitDesiredResolutions ");
    desiredResolutions.clear();
    const std::vector<Resolution>& offered = Screen::resolutions();
    // Walks from the end, so desiredResolutions holds the offered sizes in reverse order.
    for (auto it = offered.rbegin(); it != offered.rend(); ++it)
        if (Mathf::Approximately(Aspect(*it), desiredAspect)) desiredResolutions.push_back(*it);
    // Sizes are cut to fit only when none matches as offered. For 16:9, 1920 x 1200 becomes 1920 x
    // 1080, provided the aspect gap of 0.18 is above aspectRatioDelta and 1080 is above minHeight.
    if (desiredResolutions.empty())
        for (auto it = offered.rbegin(); it != offered.rend(); ++it)
            if (NeedsAdjustment(*it)) desiredResolutions.push_back(AdjustResolutionToFitAspectRatio(*it));
    if (desiredResolutions.empty()) Debug::LogWarning("Start No desired resolutions");
}

bool ResolutionManagerForPC::NeedsAdjustment(const Resolution& r) const
{
    // False throughout in the editor, where sizes are left alone.
    return !Application::isEditor() && std::fabs(Aspect(r) - desiredAspect) > aspectRatioDelta;
}

Resolution ResolutionManagerForPC::AdjustResolutionToFitAspectRatio(const Resolution& r) const
{
    const float aspect = Aspect(r);
    if (Application::isEditor() || !(std::fabs(aspect - desiredAspect) > aspectRatioDelta)) return r;
    Debug::Log("Changes Aspect Ratio aspect " + FloatText(aspect) + " desiredAspect " + FloatText(desiredAspect));
    // A size that is too wide loses width and one that is too tall loses height, so the result
    // fits inside the original unless the minimum size steps in.
    return aspect > desiredAspect ? AdjustWidth(r, desiredAspect) : AdjustHeight(r, desiredAspect);
}

// areaIncreases chooses which side gives way. For 16:9, 2560 x 1080 becomes 1920 x 1080 with false
// and 2560 x 1440 with true, as long as the minimums are exceeded. Passing false gives the same
// result as AdjustResolutionToFitAspectRatio, without its log line.
Resolution ResolutionManagerForPC::AdjustAspectRatio(const Resolution& r, bool areaIncreases) const
{
    const float aspect = Aspect(r);
    if (Application::isEditor() || !(std::fabs(aspect - desiredAspect) > aspectRatioDelta)) return r;
    const bool wider = aspect > desiredAspect;
    return wider != areaIncreases ? AdjustWidth(r, desiredAspect) : AdjustHeight(r, desiredAspect);
}

Resolution ResolutionManagerForPC::AdjustWidth(const Resolution& r, float aspect) const
{
    const int w = WholePixels(static_cast<float>(r.height) * aspect);
    // A width at or below the minimum replaces both sides by the minimum pair, not just the width.
    if (w > minWidth) return {w, r.height, r.refreshRate};
    return {minWidth, minHeight, r.refreshRate};
}

Resolution ResolutionManagerForPC::AdjustHeight(const Resolution& r, float aspect) const
{
    // An aspect of 0 or less gives height 0, which falls through to the minimum pair instead of
    // dividing by it.
    const int h = aspect > 0.0f ? WholePixels(static_cast<float>(r.width) / aspect) : 0;
    if (h > minHeight) return {r.width, h, r.refreshRate};
    return {minWidth, minHeight, r.refreshRate};
}

Resolution ResolutionManagerForPC::AdjustedNative() const
{
    return NeedsAdjustment(nativeResolution) ? AdjustAspectRatio(nativeResolution, false) : nativeResolution;
}

Routine ResolutionManagerForPC::InitializeResolutionRoutine()
{
    // A full screen start goes to a window first, so that the native size is read after leaving
    // full screen, and then returns to full screen. The initial size is kept in a local because
    // the switch changes what currentResolution reports from.
    if (Screen::fullScreen() && !Application::isEditor()) {
        const Resolution initial = Screen::currentResolution();
        Resolution chosen = initial;
        if (desiredResolutions.size() == 1) {
            chosen = desiredResolutions.front();
        } else if (desiredResolutions.size() > 1) {
            chosen = desiredResolutions.front();
            // Finds the greatest width; with >= the last of several equally wide entries wins.
            for (const Resolution& r : desiredResolutions)
                if (r.width >= chosen.width) chosen = r;
        }
        Screen::SetResolution(chosen.width, chosen.height, false);
        GameManager::BetaDebug("InitializeResolutionRoutine chosenResolution " + ResolutionText(chosen));
        co_await Wait::Frames{2};
        nativeResolution = Screen::currentResolution();
        // Based on the resolution read before the window switch, not on nativeResolution.
        const Resolution full = NeedsAdjustment(initial) ? AdjustAspectRatio(initial, false) : initial;
        GoToFullSceenResolution(full);
        co_await Wait::NextFrame{};
        // The window list is not built on this path; it follows on the first request. Update
        // finishes the transition started above.
        co_return;
    }

    // Must precede WindowResolutions, because building that list uses nativeResolution as its
    // reference and for nativeToMaxResRatio.
    nativeResolution = Screen::currentResolution();
    WindowResolutions();
    _windowedResolution = MaxWindowedResolution();
    _fullScreenResolution = nativeResolution;
    const Resolution windowed = _windowedResolution;
    lastResolution = {static_cast<float>(windowed.width), static_cast<float>(windowed.height)};
    // An empty rectangle differs from a real safe area, so the first Update after the size is
    // reached schedules a measurement.
    lastSafeArea = Rect();
    isFullscreen = false;
    if (Application::isEditor()) {
        ChangeState(ResolutionState::ResolutionReached);
        co_return;
    }
    // A window that has the wrong aspect or another width than the current resolution needs a real
    // switch; otherwise the goal counts as reached at once.
    if (NeedsAdjustment(windowed) || windowed.width != Screen::currentResolution().width) {
        _windowedResolution = AdjustAspectRatio(windowed, false);
        GoToCurrentWindowedResolution();
    } else {
        goalResolution = windowed;
        ChangeState(ResolutionState::ResolutionReached);
    }
    const Resolution system = Screen::displayResolution();
    // Changes only the remembered full screen size; nothing switches until a full screen call asks
    // for it.
    if (NeedsAdjustment(system)) _fullScreenResolution = AdjustAspectRatio(system, false);
}

void ResolutionManagerForPC::StartTransitionTo(int width, int height, bool fullscreen)
{
    GameManager::BetaDebug("StartTransitionTo W " + std::to_string(width) + " H " + std::to_string(height) +
                           " fullscreen " + BoolText(fullscreen));
    ChangeState(ResolutionState::TransitionToResolution);
    // Only the sides are assigned, so goalResolution keeps the refresh rate it had.
    goalResolution.width = width;
    goalResolution.height = height;
    lastResolution = {0.0f, 0.0f};
    // The goal also becomes the remembered size of its mode, which the GoToCurrent calls use
    // later.
    if (fullscreen)
        _fullScreenResolution = goalResolution;
    else
        _windowedResolution = goalResolution;
    isFullscreen = fullscreen;
    Screen::SetResolution(width, height, fullscreen);
}

bool ResolutionManagerForPC::HasReachedGoalResolution() const
{
    if (Screen::deviceType() != DeviceType::Desktop) return true;
    // One matching side is enough: with a goal of 1600 x 900, a window of 1600 x 870 has arrived.
    if (Screen::width() == goalResolution.width || Screen::height() == goalResolution.height) return true;
    Debug::Log("Hasn't reached goal. Current " + std::to_string(Screen::width()) + " " + std::to_string(Screen::height()) +
               " goal " + std::to_string(goalResolution.width) + " " + std::to_string(goalResolution.height));
    return false;
}

void ResolutionManagerForPC::ChangeState(ResolutionState newState)
{
    const std::string change = std::string("ChangeState newState ") + ResolutionStateName(newState) + " old " +
                               ResolutionStateName(resolutionState);
    Console::Log("Screen", TypeName() + " " + change);
    // A request for the current state ends here, after one log line and without a BetaDebug entry.
    if (newState == resolutionState) return;
    GameManager::BetaDebug(change);
    Console::Log("Screen", TypeName() + " " + change);
    resolutionState = newState;
}

void ResolutionManagerForPC::Update()
{
    const Vector2 size{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // While a switch is under way nothing is measured. The size is recorded each frame, so the
    // checks below start from the latest one.
    if (resolutionState == ResolutionState::TransitionToResolution) {
        if (HasReachedGoalResolution()) {
            Debug::Log("Update HasReachedGoalResolution");
            ChangeState(ResolutionState::ResolutionReached);
        }
        lastResolution = size;
        return;
    }
    if (resolutionState != ResolutionState::ResolutionReached) return;
    const Rect safeArea = Screen::safeArea();
    // A change only sets the flag; the measurement waits for a later frame in which safe area,
    // size and mode all stay the same. If the safe area changes in one frame and the size in the
    // next, the third frame, being steady, measures once and clears the flag. Measuring right at
    // the change would catch values that are still moving.
    if (!SameRect(safeArea, lastSafeArea)) {
        updateUINextFrame = true;
        lastSafeArea = safeArea;
    } else if (size.x == lastResolution.x && size.y == lastResolution.y && Screen::fullScreen() == isFullscreen) {
        if (updateUINextFrame) {
            MeasureDevice(*this);
            updateUINextFrame = false;
        }
    } else {
        updateUINextFrame = true;
        lastResolution = size;
        isFullscreen = Screen::fullScreen();
    }
}

void ResolutionManagerForPC::GoToFullSceenResolution(Resolution resolution)
{
    // Stored first, because the call below reads the size from the member.
    _fullScreenResolution = resolution;
    GoToCurrentFullscreenResolution();
}

void ResolutionManagerForPC::GoToCurrentFullscreenResolution()
{
    // In the editor the size is remembered but the screen is not switched.
    if (Application::isEditor()) return;
    StartTransitionTo(_fullScreenResolution.width, _fullScreenResolution.height, true);
}

void ResolutionManagerForPC::GoToWindowedSceenResolution(Resolution resolution)
{
    GameManager::BetaDebug("GoToWindowedSceenResolution " + ResolutionText(resolution));
    _windowedResolution = resolution;
    GoToCurrentWindowedResolution();
}

void ResolutionManagerForPC::GoToCurrentWindowedResolution()
{
    if (Application::isEditor()) return;
    // Goes through the accessor, so a size still at 0 x 0 is calculated before the switch.
    const Resolution windowed = WindowedResolution();
    GameManager::BetaDebug("GoToCurrentWindowedResolution " + ResolutionText(windowed));
    Debug::Log("GoToCurrentWindowedResolution " + ResolutionText(windowed));
    StartTransitionTo(windowed.width, windowed.height, false);
}

void ResolutionManagerForPC::SwitchBetweenFullScreenAndWindowed()
{
    GameManager::BetaDebug("SwitchBetweenFullScreenAndWindowed ");
    // A second toggle is ignored until the running switch arrives. Arrival is tested directly, so
    // Update need not have changed the state yet.
    if (resolutionState == ResolutionState::TransitionToResolution && !HasReachedGoalResolution()) return;
    // Returning to a window takes the largest window size, not the last one used.
    if (isFullscreen)
        GoToWindowedSceenResolution(MaxWindowedResolution());
    else
        GoToFullSceenResolution(AdjustedNative());
}

Resolution ResolutionManagerForPC::CalculateWindowedResolution()
{
    if (WindowResolutions().empty()) {
        Debug::LogWarning("No resolution");
        return Screen::currentResolution();
    }
    return MaxWindowedResolution();
}

int ResolutionManagerForPC::CompareResolutions(const Resolution& r1, const Resolution& r2)
{
    if (SameSize(r1, r2)) return 0;
    // Area decides first and width breaks a tie: 1600 x 900 and 1200 x 1200 both cover 1440000
    // pixels, and the wider one ranks higher.
    if (Area(r1) != Area(r2)) return Area(r1) > Area(r2) ? 1 : -1;
    if (r1.width != r2.width) return r1.width > r2.width ? 1 : -1;
    return r1.height > r2.height ? 1 : -1;
}

void ResolutionManagerForPC::SortResolutions(std::vector<Resolution>& list)
{
    // A stable sort keeps entries that differ only in refresh rate in their given order.
    std::stable_sort(list.begin(), list.end(),
                     [](const Resolution& a, const Resolution& b) { return CompareResolutions(a, b) < 0; });
}

void ResolutionManagerForPC::RemoveNearDuplicates(std::vector<Resolution>& list) const
{
    // Lists of one or two entries are left whole, even if the two are close.
    if (list.size() <= 2) return;
    std::size_t i = 1;
    while (i < list.size()) {
        const Resolution& earlier = list[i - 1];
        const Resolution& later = list[i];
        // Only neighbours are compared, so the list must already be sorted by area.
        if (std::llabs(Area(earlier) - Area(later)) >= kNearDuplicateArea) {
            ++i;
            continue;
        }
        // The whole-number quotient, as the lists have always been pruned.
        const auto quotient = [](const Resolution& r) { return static_cast<float>(r.height != 0 ? r.width / r.height : 0); };
        // 1360 x 768 and 1366 x 768 both have the quotient 1, so neither is farther from the
        // aspect; on such a tie the earlier, smaller entry goes.
        const bool laterFarther = std::fabs(quotient(later) - desiredAspect) > std::fabs(quotient(earlier) - desiredAspect);
        // The index stays where it is, so the survivor is compared with the next entry. Both
        // references are invalid after the erase.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(laterFarther ? i : i - 1));
    }
}

std::vector<Resolution> ResolutionManagerForPC::FallbackResolutions() const
{
    std::vector<Resolution> list;
    // Pairs the two lists by position, so heights needs at least as many entries as widths.
    const auto fill = [&list](std::initializer_list<int> widths, std::initializer_list<int> heights) {
        auto h = heights.begin();
        for (int w : widths) list.push_back({w, *h++, 0});
    };
    // The sides are compared, not their quotient: an aspect written as 32 : 18 gets the warning
    // and an empty list.
    if (aspectRatio.x == 16.0f && aspectRatio.y == 9.0f) {
        fill({1920, 1600, 1366, 1280, 1152, 1024, 854, 640}, {1080, 900, 768, 720, 648, 576, 480, 360});
    } else if (aspectRatio.x == 4.0f && aspectRatio.y == 3.0f) {
        fill({1920, 1600, 1400, 1280, 1024, 960, 800, 640}, {1440, 1200, 1050, 960, 768, 720, 600, 480});
    } else {
        Debug::LogWarning("FallbackResolutions not implemented for aspect ratio " +
                          std::to_string(static_cast<int>(aspectRatio.x)) + " : " + std::to_string(static_cast<int>(aspectRatio.y)));
    }
    SortResolutions(list);
    return list;
}

std::vector<Resolution> ResolutionManagerForPC::FindWindowedResolutions()
{
    std::vector<Resolution> list = desiredResolutions;
    const bool emptyAtStart = list.empty();
    // The reference is the largest desired size, or the native size when none is desired.
    Resolution reference = nativeResolution;
    if (!list.empty()) {
        std::vector<Resolution> sorted = list;
        SortResolutions(sorted);
        reference = sorted.back();
    }
    // A largest size 3840 wide on a native width of 2560 gives 1.5. With equal widths the ratio
    // keeps its earlier value.
    if (reference.width != nativeResolution.width && nativeResolution.width > 0)
        nativeToMaxResRatio = static_cast<float>(reference.width) / static_cast<float>(nativeResolution.width);
    // For a reference of 1920 x 1080 the limits are 1747 and 982.
    const int maxHeight = static_cast<int>(static_cast<float>(reference.height) * kWindowFillLimit);
    const int maxWidth = static_cast<int>(static_cast<float>(reference.width) * kWindowFillLimit);
    // A desired size goes only when both sides reach the limits: 1920 x 1080 is removed and 1600 x
    // 900 stays.
    std::erase_if(list, [&](const Resolution& r) { return r.height >= maxHeight && r.width >= maxWidth; });
    if (emptyAtStart || list.size() <= 2) {
        for (const Resolution& fallback : FallbackResolutions()) {
            // Stricter than the filter above: one side at its limit is enough to rule a fallback
            // out.
            if (fallback.height >= maxHeight || fallback.width >= maxWidth) continue;
            if (std::find(list.begin(), list.end(), fallback) != list.end()) continue;
            Debug::Log("FindWindowedResolutions adding extra fallBackResolutions resolution " + ResolutionText(fallback));
            list.push_back(fallback);
        }
    }
    // Sorting has to come before pruning, which compares neighbours, and MaxWindowedResolution
    // relies on the largest being last.
    SortResolutions(list);
    RemoveNearDuplicates(list);
    return list;
}

std::vector<Resolution> ResolutionManagerForPC::FindFullScreenResolutions()
{
    // Works on a copy, so the adjustments below do not reach desiredResolutions.
    std::vector<Resolution> list = desiredResolutions;
    const Resolution native = AdjustedNative();
    const bool full = Screen::fullScreen();
    const Resolution screen{Screen::width(), Screen::height(), Screen::currentResolution().refreshRate};
    bool hasNative = false;
    bool hasScreen = false;
    for (Resolution& r : list) {
        if (NeedsAdjustment(r)) r = AdjustAspectRatio(r, false);
        hasNative = hasNative || SameSize(r, native);
        hasScreen = hasScreen || (full && SameSize(r, screen));
    }
    // The native size and, in full screen, the size in use join the list before pruning, which can
    // still drop either as a near duplicate.
    if (!hasNative) list.push_back(native);
    if (full && !hasScreen) list.push_back(screen);
    if (list.size() <= 2) {
        for (const Resolution& fallback : FallbackResolutions()) {
            // With a native size of 1920 x 1080 this admits the 16:9 fallbacks from 1600 x 900
            // down to 1024 x 576; 854 x 480 and 640 x 360 are too narrow.
            if (fallback.height >= nativeResolution.height || fallback.width >= nativeResolution.width || fallback.width <= 1000)
                continue;
            if (std::find(list.begin(), list.end(), fallback) != list.end()) continue;
            list.push_back(fallback);
        }
    }
    SortResolutions(list);
    RemoveNearDuplicates(list);
    return list;
}

void ResolutionManagerForPC::PrintWindowedResolutions(const std::string& preText)
{
    // Builds the list if needed, since PrintWResolutions would otherwise report it as null.
    WindowResolutions();
    PrintWResolutions(preText);
}

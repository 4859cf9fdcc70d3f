/*
 * Runs the display settings menu: it shows the resolution and volume state in selectors and a
 * slider, and sends changes back to their managers. Start fades the cover out and fills the
 * selectors, at once or from a routine that waits for the resolution manager. Selector events
 * arrive through subscriptions made in OnEnable, whereas the slider is polled in Update. The mode
 * field decides which resolution row's events are acted on, and a row's index is a position in the
 * list copied here. Closing and restarting both go through CoverThen, which hands their action to
 * the cover's fade-in.
 */
#include "ui/menus/DisplayMenuScript.h"

#include "core/audio/MasterVolumeManager.h"
#include "core/device/ResolutionManager.h"
#include "core/fade/FadeTool.h"
#include "core/game/BuildSettings.h"
#include "core/game/GameManager.h"
#include "core/input/InputHandler.h"
#include "core/shared/Shared.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Application.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/menus/MenuManager.h"
#include "ui/menus/MenuSlider.h"
#include "ui/menus/TextSelector.h"
#include "ui/menus/TopButtonMenu.h"

#include <cmath>
#include <cstdlib>

HUSH_REGISTER_COMPONENT(DisplayMenuScript);

namespace {

constexpr const char* kFilter = "Menu";

std::string OptionText(const Resolution& r) { return std::to_string(r.width) + " x " + std::to_string(r.height); }

::MenuManager* Menus()
{
    GameManager* manager = GameManager::Instance();
    return manager ? manager->GetComponent<::MenuManager>() : nullptr;
}

// The volume manager sits on the game manager's object. Null without either, so callers test the
// result.
MasterVolumeManager* Volume()
{
    GameManager* manager = GameManager::Instance();
    return manager ? manager->GetComponent<MasterVolumeManager>() : nullptr;
}

// The float text of a percentage as the log shows it.
std::string FloatText(float value)
{
    // The text has six decimals. Stripping zeros turns 50.000000 into "50." and stops at the
    // point, so the zeros of a whole number such as 100 are kept.
    std::string s = std::to_string(value);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    // Drops the point left behind by a whole number: "50." becomes "50".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

} // namespace

// Falls back to 0.2 seconds when there is no menu manager to ask.
float DisplayMenuScript::MenuFadeTime()
{
    ::MenuManager* menus = Menus();
    return menus ? menus->menuFadeTime : 0.2f;
}

void DisplayMenuScript::OnEnable()
{
    // The callbacks hold a handle instead of a bare pointer, so an event that arrives after this
    // component is gone does nothing.
    Handle<DisplayMenuScript> self(this);
    if (TextSelector* selector = displayModeSelector.Get())
        modeChanged_ = selector->onTextIndexChanged.Subscribe([self](int i) {
            if (self) self->OnDisplayModeChanged(i);
        });
    if (TextSelector* selector = fullscreenSelector.Get())
        fullscreenChanged_ = selector->onTextIndexChanged.Subscribe([self](int i) {
            if (self) self->OnFullscreenOptionChanged(i);
        });
    if (TextSelector* selector = windowedSelector.Get())
        windowedChanged_ = selector->onTextIndexChanged.Subscribe([self](int i) {
            if (self) self->OnWindowedOptionChanged(i);
        });
}

// Clears the subscriptions made by OnEnable, which makes them anew when the menu is enabled again.
void DisplayMenuScript::OnDisable()
{
    modeChanged_ = {};
    fullscreenChanged_ = {};
    windowedChanged_ = {};
}

Routine DisplayMenuScript::InitialiseWhenReady()
{
    // The manager is fetched again at each check, since it may not exist yet when the wait begins.
    co_await Wait::Until{[] {
        ResolutionManager* resolution = ResolutionManager::Instance();
        return resolution && resolution->IsInitialized();
    }};
    Initialise();
}

void DisplayMenuScript::Start()
{
    GameManager* manager = GameManager::Instance();
    if (Text* version = buildVersion.Get(); version && manager) version->text = manager->GetVersion();
    if (BuildSettings* build = manager ? manager->ChosenBuildSettings() : nullptr)
        if (Text* name = buildName.Get()) name->text = build->gameObject()->name();

    // The selectors need the manager's resolution lists, so filling them is put off until it is
    // initialised. The rest of Start does not wait for that.
    ResolutionManager* resolution = ResolutionManager::Instance();
    if (resolution && resolution->IsInitialized())
        Initialise();
    else
        StartRoutine(InitialiseWhenReady());

    // The cover is made active and fully opaque before its fade starts, so the menu is revealed
    // from behind it. Afterwards its object is switched off until CoverThen needs it again.
    if (FadeTool* tool = cover.Get()) {
        tool->gameObject()->SetActive(true);
        tool->SetToMaxAlpha();
        Handle<GameObject> coverObject(tool->gameObject());
        tool->StartFadeOut(
            [coverObject] {
                if (GameObject* object = coverObject.Get()) object->SetActive(false);
            },
            MenuFadeTime());
    }
    // The stored value and the slider start out from the same number, so that Update does not take
    // the opening position for a move by the player. Without a volume manager the field's own
    // value is used.
    if (MasterVolumeManager* volume = Volume()) volumeSliderValue = volume->GetSliderValue();
    if (MenuSlider* slider = volumeSlider.Get()) slider->SetValue(volumeSliderValue);
}

void DisplayMenuScript::Update()
{
    FadeTool* tool = cover.Get();
    // Without a cover Escape does nothing, as CoverThen would refuse the request as well.
    if (InputHandler::EscapeKeyPressed() && tool && !tool->FadeInProgress()) RemoveDisplayMenu();
    if (MenuSlider* slider = volumeSlider.Get(); slider && slider->value != volumeSliderValue) {
        // Stored before it is passed on, so one move of the slider is sent once and not on each
        // following frame.
        volumeSliderValue = slider->value;
        if (MasterVolumeManager* volume = Volume()) volume->ChangeVolumeFromSlider(volumeSliderValue);
    }
}

// Fades the cover in and passes the action on to run with that fade. Returns false, dropping the
// action, when there is no cover or it is already fading; this is what makes a second press
// harmless.
bool DisplayMenuScript::CoverThen(std::function<void()> done)
{
    FadeTool* tool = cover.Get();
    if (!tool || tool->FadeInProgress()) return false;
    // The opening fade left the cover inactive, so it has to be switched on before it can fade in.
    tool->gameObject()->SetActive(true);
    tool->StartFadeIn(false, std::move(done), MenuFadeTime());
    return true;
}

void DisplayMenuScript::RemoveDisplayMenu()
{
    CoverThen([] {
        // The menu manager is looked up when the fade is over, not when the button is pressed.
        if (::MenuManager* menus = Menus()) menus->DisplayMenuExit();
    });
}

void DisplayMenuScript::Restart(bool log)
{
    if (!cover) return;
    // Logs only a request that CoverThen will accept, so repeated presses during the fade leave no
    // extra lines.
    if (log && !cover->FadeInProgress()) Console::Log(kFilter, "DisplayMenuScript Restart");
    CoverThen([] {
        // The menus are removed before the level restarts, while the cover hides the change.
        if (::MenuManager* menus = Menus()) menus->RemoveAllMenus();
        if (GameManager* manager = GameManager::Instance()) manager->RestartLevel(manager->CurrentLevel(), true);
    });
}

void DisplayMenuScript::Restart() { Restart(true); }

// Does the same as the plain restart but writes no log line.
void DisplayMenuScript::RestartFromDemo() { Restart(false); }

void DisplayMenuScript::Initialise()
{
    ResolutionManager* resolution = ResolutionManager::Instance();
    if (!resolution) return;
    const bool full = resolution->isFullscreen;
    // Set before the selector is positioned: should that raise an index event, ChangeDisplayMode
    // finds the mode unchanged and starts no fade.
    mode = full ? DisplayMode::FullScreen : DisplayMode::Windowed;
    // Selector index 0 is full screen and 1 is windowed, the reverse of the DisplayMode values, so
    // an index must not be cast to the enum.
    if (TextSelector* selector = displayModeSelector.Get()) selector->StartOnIndex(full ? 0 : 1);
    // The rows are switched directly here, without the fades used when the player changes the
    // mode.
    if (GameObject* label = fullscreenText.Get()) label->SetActive(full);
    if (TextSelector* selector = fullscreenSelector.Get()) selector->gameObject()->SetActive(full);
    if (GameObject* label = windowedText.Get()) label->SetActive(!full);
    if (TextSelector* selector = windowedSelector.Get()) selector->gameObject()->SetActive(!full);
    InitFullScreenSelector();
    InitWindowedSelector();
}

void DisplayMenuScript::InitFullScreenSelector()
{
    ResolutionManager* resolution = ResolutionManager::Instance();
    if (!resolution) return;
    // The list is copied once and kept, so the option texts and the indexes sent back by the
    // selector refer to the same entries on later calls.
    if (!fullscreenCopied_) {
        fullscreenCopied_ = true;
        fullscreenResolutions_ = resolution->FullScreenResolutions();
    }
    const Resolution current = resolution->FullScreenResolution();
    std::vector<std::string> texts;
    int start = 0;
    for (size_t i = 0; i < fullscreenResolutions_.size(); ++i) {
        texts.push_back(OptionText(fullscreenResolutions_[i]));
        // The current entry is found by its width. With no match, the first option stays selected.
        if (fullscreenResolutions_[i].width == current.width) start = static_cast<int>(i);
    }
    if (TextSelector* selector = fullscreenSelector.Get()) {
        selector->options = std::move(texts);
        selector->StartOnIndex(start);
    }
}

void DisplayMenuScript::InitWindowedSelector()
{
    // On mobile the window list stays empty, so OnWindowedOptionChanged turns down whatever index
    // it gets.
    if (Application::isMobilePlatform()) return;
    ResolutionManager* resolution = ResolutionManager::Instance();
    if (!resolution) return;
    const Resolution current = resolution->WindowedResolution();
    const Resolution largest = resolution->MaxWindowedResolution();
    if (!windowedCopied_) {
        windowedCopied_ = true;
        windowedResolutions_ = resolution->WindowResolutions();
        for (const Resolution& r : windowedResolutions_)
            Console::Log(kFilter, "DisplayMenuScriptWindowedResolution " + OptionText(r));
    }
    std::vector<std::string> texts;
    int start = -1;
    int bestDistance = 0;
    for (size_t i = 0; i < windowedResolutions_.size(); ++i) {
        const Resolution& r = windowedResolutions_[i];
        // Each window size is shown as a share of the largest width. The test avoids dividing by
        // zero when that width is not known.
        const float percent = largest.width > 0 ? static_cast<float>(r.width) / static_cast<float>(largest.width) * 100.0f : 0.0f;
        Console::Log(kFilter, " percentage " + FloatText(percent));
        // The share is cut, not rounded: 1280 of 1920 is 66.67 and shows as "66%".
        texts.push_back(std::to_string(static_cast<int>(std::trunc(percent))) + "%");
        const int distance = std::abs(r.width - current.width);
        // Picks the option nearest in width to the current window, and on a tie the later one.
        // With a current width of 1500, options of 1400 and 1600 are both 100 away, so 1600 is
        // chosen.
        if (start < 0 || distance <= bestDistance) {
            start = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    if (TextSelector* selector = windowedSelector.Get()) {
        selector->options = std::move(texts);
        selector->StartOnIndex(start);
    }
}

void DisplayMenuScript::OnDisplayModeChanged(int index)
{
    Console::Log(kFilter, "OnDisplayModeChanged " + std::to_string(index));
    ResolutionManager* resolution = ResolutionManager::Instance();
    // Index 0 means full screen and other values mean windowed. The row changes even if there is
    // no resolution manager to switch the screen.
    if (index == 0) {
        ChangeDisplayMode(DisplayMode::FullScreen);
        if (resolution) resolution->GoToCurrentFullscreenResolution();
    } else {
        ChangeDisplayMode(DisplayMode::Windowed);
        if (resolution) resolution->GoToCurrentWindowedResolution();
    }
}

void DisplayMenuScript::ChangeDisplayMode(DisplayMode newMode)
{
    if (newMode == mode) return;
    const DisplayMode old = mode;
    // Takes effect before the fades, so during them the option handlers already listen to the new
    // row and ignore the old one.
    mode = newMode;
    Handle<DisplayMenuScript> self(this);
    // The new row starts to appear only after the old one has been hidden, so the two do not
    // overlap.
    FadeOut(old, [self, newMode] {
        if (self) self->FadeIn(newMode);
    });
}

void DisplayMenuScript::FadeOut(DisplayMode rowMode, std::function<void()> done)
{
    GameObject* label = rowMode == DisplayMode::FullScreen ? fullscreenText.Get() : windowedText.Get();
    TextSelector* selector = rowMode == DisplayMode::FullScreen ? fullscreenSelector.Get() : windowedSelector.Get();
    if (selector) Shared::FadeOutChildrenWithFadeTool(&selector->gameObject()->transform(), selectorFadeTime);
    Handle<GameObject> labelObject(label);
    Handle<TextSelector> selectorHandle(selector);
    // Hides the row and then calls the caller's action. Label and selector are held by handles
    // because either may be gone by the time the fade ends.
    auto finish = [labelObject, selectorHandle, done = std::move(done)] {
        if (GameObject* object = labelObject.Get()) object->SetActive(false);
        if (TextSelector* s = selectorHandle.Get()) s->gameObject()->SetActive(false);
        if (done) done();
    };
    FadeTool* tool = label ? label->GetComponent<FadeTool>() : nullptr;
    // With no label, or a label without a fade tool, nothing would signal the end of a fade. The
    // row is hidden at once instead, and the next one still gets its turn.
    if (!tool) {
        finish();
        return;
    }
    // The label's fade stands for the whole row: the selector's children fade over the same time
    // and have no callback of their own.
    tool->StartFadeOut(std::move(finish), selectorFadeTime);
}

void DisplayMenuScript::FadeIn(DisplayMode rowMode)
{
    GameObject* label = rowMode == DisplayMode::FullScreen ? fullscreenText.Get() : windowedText.Get();
    TextSelector* selector = rowMode == DisplayMode::FullScreen ? fullscreenSelector.Get() : windowedSelector.Get();
    // Both objects were switched off when their row was hidden, so they are activated before their
    // fades start.
    if (label) label->SetActive(true);
    if (selector) selector->gameObject()->SetActive(true);
    if (FadeTool* tool = label ? label->GetComponent<FadeTool>() : nullptr) tool->StartFadeIn(false, {}, selectorFadeTime);
    if (selector) Shared::FadeInChildrenWithFadeTool(&selector->gameObject()->transform(), selectorFadeTime);
}

void DisplayMenuScript::OnFullscreenOptionChanged(int index)
{
    // Ignores events from the row that is not in use, and indexes outside the list, which is empty
    // until the selector has been filled.
    if (mode != DisplayMode::FullScreen || index < 0 || index >= static_cast<int>(fullscreenResolutions_.size())) return;
    const Resolution& r = fullscreenResolutions_[static_cast<size_t>(index)];
    GameManager::BetaDebug("OnFullscreenOptionChanged " + OptionText(r));
    if (ResolutionManager* resolution = ResolutionManager::Instance()) resolution->GoToFullSceenResolution(r);
}

void DisplayMenuScript::OnWindowedOptionChanged(int index)
{
    // Mirrors the full-screen handler. The percentage shown at an index belongs to the resolution
    // at the same place in this list.
    if (mode != DisplayMode::Windowed || index < 0 || index >= static_cast<int>(windowedResolutions_.size())) return;
    const Resolution& r = windowedResolutions_[static_cast<size_t>(index)];
    GameManager::BetaDebug("OnWindowedOptionChanged " + OptionText(r));
    if (ResolutionManager* resolution = ResolutionManager::Instance()) resolution->GoToWindowedSceenResolution(r);
}

void DisplayMenuScript::DeviceDatasHasChanged(const DeviceManager::DeviceData* deviceData)
{
    // The layout is redone only for a preset that differs from the current one. Display presets
    // are compared with Equals, so another preset that counts as equal is passed over.
    if (SettingsDisplayMenu* preset = DeviceManager::FindSettingsForDevice<SettingsDisplayMenu>(deviceData, settingsParent.Get());
        preset && !preset->Equals(currentDisplaySettings.Get())) {
        currentDisplaySettings = preset;
        UpdateDeviceUISettings(preset);
    }
    // Button presets are compared by identity, unlike the display presets above.
    if (SettingsTopButtons* top = DeviceManager::FindSettingsForDevice<SettingsTopButtons>(deviceData, settingsParent.Get());
        top && top != currentMenuButtonsSettings.Get()) {
        currentMenuButtonsSettings = top;
        UpdateDeviceUISettings(top);
    }
}

void DisplayMenuScript::UpdateDeviceUISettings(SettingsDisplayMenu* preset)
{
    GameObject* group = buttonGroup.Get();
    if (!preset || !group) return;
    int n = 0;
    // Counted first because the group's height depends on the number of visible rows.
    for (int i = 0; i < group->childCount(); ++i)
        if (group->GetChild(i)->activeSelf()) ++n;
    Console::Log(kFilter, "DisplayMenuScript UpdateDeviceUISettings numOfActiveChildren " + std::to_string(n));
    // The grid: one row per active child, top down.
    float y = 0.0f;
    for (int i = 0; i < group->childCount(); ++i) {
        GameObject* child = group->GetChild(i);
        // A hidden child takes no row, so the rows below it move up and leave no gap.
        if (!child->activeSelf()) continue;
        if (RectTransform* cell = child->GetComponent<RectTransform>()) {
            cell->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, y, preset->cellHeight);
            cell->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0.0f, preset->cellWidth);
        }
        // With a cell height of 60 and a spacing of 10, three rows start at 0, 70 and 140.
        y += preset->cellHeight + preset->spacing.y;
    }
    if (RectTransform* rect = group->GetComponent<RectTransform>()) {
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preset->cellWidth);
        // Spacing lies only between rows: three rows of 60 with a spacing of 10 need 180 + 20 =
        // 200.
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                        preset->cellHeight * static_cast<float>(n) + preset->spacing.y * static_cast<float>(n - 1));
    }
    // The texts are gathered on the first call, inactive ones included, so a button that is shown
    // later already has the right font size. Texts added to the group afterwards are not picked
    // up.
    if (!textsCollected_) {
        textsCollected_ = true;
        for (Text* text : group->GetComponentsInChildren<Text>(true)) buttonGroupTexts_.emplace_back(text);
    }
    for (const Handle<Text>& text : buttonGroupTexts_)
        if (Text* live = text.Get()) live->fontSize = preset->fontSize;
    // The hidden resolution row is updated too, so it fits the device when the mode changes.
    for (TextSelector* selector : {windowedSelector.Get(), fullscreenSelector.Get(), displayModeSelector.Get()})
        if (selector) selector->UpdateDeviceUISettings(preset);
}

void DisplayMenuScript::UpdateDeviceUISettings(SettingsTopButtons* preset)
{
    if (TopButtonMenu* row = topButtonMenu.Get()) row->UpdateDeviceUISettings(preset);
}

void DisplayMenuScript::Describe(FieldTable<DisplayMenuScript>& t)
{
    t.Field("selectorFadeTime", &DisplayMenuScript::selectorFadeTime, ContentRanges::kSeconds);
    t.Field("settingsParent", &DisplayMenuScript::settingsParent);
    t.Field("topButtonMenu", &DisplayMenuScript::topButtonMenu);
    t.Field("buttonGroup", &DisplayMenuScript::buttonGroup);
    t.Field("displayModeSelector", &DisplayMenuScript::displayModeSelector);
    t.Field("fullscreenText", &DisplayMenuScript::fullscreenText);
    t.Field("fullscreenSelector", &DisplayMenuScript::fullscreenSelector);
    t.Field("windowedText", &DisplayMenuScript::windowedText);
    t.Field("windowedSelector", &DisplayMenuScript::windowedSelector);
    t.Field("volumeSlider", &DisplayMenuScript::volumeSlider);
    t.Field("cover", &DisplayMenuScript::cover);
    t.Field("buildVersion", &DisplayMenuScript::buildVersion);
    t.Field("buildName", &DisplayMenuScript::buildName);
    t.Method("RemoveDisplayMenu", &DisplayMenuScript::RemoveDisplayMenu);
    // Restart has two overloads, so the cast selects the one without parameters for binding.
    t.Method("Restart", static_cast<void (DisplayMenuScript::*)()>(&DisplayMenuScript::Restart));
    t.Method("RestartFromDemo", &DisplayMenuScript::RestartFromDemo);
    // This handler is empty; volume changes are picked up by the polling in Update.
    t.Method("SliderValueChanged", &DisplayMenuScript::SliderValueChanged);
}

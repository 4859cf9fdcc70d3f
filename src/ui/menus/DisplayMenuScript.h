#pragma once

// The desktop settings menu (menu kind PC_Settings), loaded over the level select or a running
// level: display mode, full-screen resolution, window size, master volume, the build's version and
// name, back and restart. Choices go to the resolution manager and the master volume manager. The
// menu opens under its cover and covers itself again before it closes. Only one of the two
// resolution rows shows at a time: the full-screen row in full screen, the window row in a window.
// Lives with its scene.

#include "core/device/DeviceManager.h"
#include "platform/base/Event.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/device/ScreenState.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "ui/settings/MenuUISettings.h"

#include <functional>
#include <vector>

class FadeTool;
class MenuSlider;
class Text;
class TextSelector;
class TopButtonMenu;

class DisplayMenuScript : public Behaviour,
                          public IUISettings<SettingsTopButtons>,
                          public IUISettings<SettingsDisplayMenu> {
public:
    enum class DisplayMode { Windowed = 0, FullScreen = 1 };

    float selectorFadeTime = 0.2f;
    Handle<GameObject> settingsParent;
    Handle<TopButtonMenu> topButtonMenu;
    Handle<GameObject> buttonGroup;
    Handle<TextSelector> displayModeSelector;
    Handle<GameObject> fullscreenText;
    Handle<TextSelector> fullscreenSelector;
    Handle<GameObject> windowedText;
    Handle<TextSelector> windowedSelector;
    Handle<MenuSlider> volumeSlider;
    float volumeSliderValue = 0.5f;
    Handle<FadeTool> cover;
    Handle<Text> buildVersion;
    Handle<Text> buildName;
    DisplayMode mode = DisplayMode::FullScreen;

    Handle<SettingsTopButtons> currentMenuButtonsSettings;
    Handle<SettingsDisplayMenu> currentDisplaySettings;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // Escape closes the menu (not while the cover fades); a moved slider sets the master volume.
    void Update() override;

    // Bound to the back control: covers the menu, then the menu manager closes it.
    void RemoveDisplayMenu();
    // Covers the menu, removes every menu and restarts the current level from its beginning.
    // Ignored while the cover fades, so a double press restarts once.
    void Restart();
    void RestartFromDemo();
    void SliderValueChanged() {}

    // Fills the selectors from the resolution manager.
    void Initialise();
    void InitFullScreenSelector();
    void InitWindowedSelector();
    void OnDisplayModeChanged(int index);
    void OnFullscreenOptionChanged(int index);
    void OnWindowedOptionChanged(int index);
    void ChangeDisplayMode(DisplayMode newMode);

    void DeviceDatasHasChanged(const DeviceManager::DeviceData* deviceData);
    void UpdateDeviceUISettings(SettingsDisplayMenu* preset) override;
    void UpdateDeviceUISettings(SettingsTopButtons* preset) override;

    const std::vector<Resolution>& FullscreenResolutions() const { return fullscreenResolutions_; }
    const std::vector<Resolution>& WindowedResolutions() const { return windowedResolutions_; }

    static void Describe(FieldTable<DisplayMenuScript>& t);

private:
    float MenuFadeTime();
    bool CoverThen(std::function<void()> done);
    void Restart(bool log);
    void FadeOut(DisplayMode rowMode, std::function<void()> done);
    void FadeIn(DisplayMode rowMode);
    Routine InitialiseWhenReady();

    std::vector<Resolution> fullscreenResolutions_;
    std::vector<Resolution> windowedResolutions_;
    bool fullscreenCopied_ = false;
    bool windowedCopied_ = false;
    bool textsCollected_ = false;
    std::vector<Handle<Text>> buttonGroupTexts_;
    Subscription modeChanged_, fullscreenChanged_, windowedChanged_;
};

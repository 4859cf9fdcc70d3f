#include <gtest/gtest.h>

#include "platform/engine/Screen.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LifecycleRecorder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/level/LevelUIManager.h"
#include "ui/level/LevelUIParts.h"
#include "ui/level/SafeArea.h"
#include "ui/level/SafeAreaManager.h"

#include <string>

namespace {

// An inventory bar whose background is the rectangle it is told, and that counts its layouts.
class FakeInventoryBar : public Behaviour, public ILevelInventoryBar {
public:
    // The left and bottom edges belong to the area, the right and top edges do not, so a rectangle
    // of zero size contains no point.
    bool ContainsPoint(Vector2 p) override { return p.x >= area.x && p.x < area.xMax() && p.y >= area.y && p.y < area.yMax(); }
    // Keeps only the preset's name, which is enough to tell which preset reached the bar. Null is
    // recorded as an empty name.
    void UpdateDeviceUISettings(IngameUISettings* settings) override { lastPreset = settings ? settings->settingsName : ""; }
    Rect area;
    std::string lastPreset;
};

// The level interface with presets below "Settings" (a named desktop and a named phone preset, in
// this order), a safe-area panel on its canvas, the menu button and an inventory bar.
class LevelUIManagerTest : public EngineTest {
protected:
    LevelUIManagerTest()
    {
        GameObject* object = GameObject::Create("GameUI");
        object->SetTag("GameUI");
        settings = GameObject::Create("Settings", object);
        desktop = AddPreset("Desktop", "desktop", 3);
        phone = AddPreset("Phone", "phone", 1);
        GameObject* canvasObject = GameObject::Create("Canvas", object);
        canvasObject->AddComponent<Canvas>();
        GameObject* panel = GameObject::Create("SafeArea", canvasObject);
        panel->AddComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
        panelRect = panel->GetComponent<RectTransform>();
        panel->AddComponent<SafeArea>();
        GameObject* menu = GameObject::Create("MenuButton", panel);
        menu->AddComponent<RectTransform>();
        menuButton = menu->AddComponent<Button>();
        bar = GameObject::Create("InventoryBar", canvasObject)->AddComponent<FakeInventoryBar>();
        object->AddComponent<SafeAreaManager>();
        ui = object->AddComponent<LevelUIManager>();
        // These references can only be set once the component exists, and they must be in place
        // before a test sends the first device data.
        ui->settingsParent = settings;
        ui->menuButton = menuButton;
    }

    IngameUISettings* AddPreset(const char* objectName, const char* settingsName, int type)
    {
        auto* preset = GameObject::Create(objectName, settings)->AddComponent<IngameUISettings>();
        preset->settingsName = settingsName;
        preset->type = type;
        // Accepting every aspect ratio leaves the device type to decide between the two presets.
        preset->allAspectRatios = true;
        return preset;
    }

    // The default safe area is read from the screen anew at each call that omits it, so repeated
    // calls describe the same area as long as the screen is unchanged.
    static DeviceManager::DeviceData Data(int type, Rect safe = Screen::safeArea())
    {
        DeviceManager::DeviceData data;
        data.type = type;
        data.screenRatio = 16.0f / 9.0f;
        data.screenHeight_cm = 20.0f;
        data.safeArea = safe;
        return data;
    }

    LogCapture log;
    GameObject* settings = nullptr;
    IngameUISettings* desktop = nullptr;
    IngameUISettings* phone = nullptr;
    RectTransform* panelRect = nullptr;
    Button* menuButton = nullptr;
    FakeInventoryBar* bar = nullptr;
    LevelUIManager* ui = nullptr;
};

TEST_F(LevelUIManagerTest, LaysOutAgainOnlyForANewPresetNameAForcedCallOrAChangedSafeArea)
{
    const DeviceManager::DeviceData desk = Data(3);
    // The steps are cumulative: each expected count includes the layouts before it. Repeating the
    // data leaves the count at 1, while forcing, a new preset name and a new safe area each add
    // one.
    const struct {
        const char* what;
        DeviceManager::DeviceData data;
        bool force;
        int layouts;
        const char* preset;
    } steps[] = {
        {"the first preset is always applied", desk, false, 1, "desktop"},
        {"the same data again", desk, false, 1, "desktop"},
        {"forced", desk, true, 2, "desktop"},
        {"another preset", Data(1), false, 3, "phone"},
        {"a changed safe area, same preset", Data(1, Rect(10, 0, 500, 400)), false, 4, "phone"},
    };
    for (const auto& s : steps) {
        ui->DeviceDatasHasChanged(s.data, s.force);
        EXPECT_EQ(ui->layoutCount(), s.layouts) << s.what;
        // Stops the test before the next line would dereference a missing preset.
        ASSERT_TRUE(ui->currentSettings) << s.what;
        EXPECT_EQ(ui->currentSettings->settingsName, s.preset) << s.what;
        EXPECT_EQ(bar->lastPreset, s.preset) << s.what << ": the inventory bar is laid out from the preset";
    }
    EXPECT_TRUE(log.Contains(LogLevel::Log, "LevelUIManager DeviceDatasHasChanged phone Phone"));
}

TEST_F(LevelUIManagerTest, PresetsWithOneNameCountAsOneAndNoFittingPresetKeepsTheLayout)
{
    ui->DeviceDatasHasChanged(Data(3), false);
    ASSERT_EQ(ui->layoutCount(), 1);
    // Type 1 now fits the phone preset, but under the name already in use. Names are compared, not
    // objects, so the manager keeps the desktop object and does not lay out.
    phone->settingsName = "desktop";
    ui->DeviceDatasHasChanged(Data(1), false);
    EXPECT_EQ(ui->layoutCount(), 1) << "switching between two presets of one name does not lay out";
    EXPECT_EQ(ui->currentSettings.Get(), desktop);

    // Presets on inactive objects are not considered, so none fits. Even a forced call then only
    // logs a warning and leaves the layout count at 1.
    desktop->gameObject()->SetActive(false);
    phone->gameObject()->SetActive(false);
    ui->DeviceDatasHasChanged(Data(3), true);
    EXPECT_EQ(ui->layoutCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "LevelUIManager DeviceDatasHasChanged UI Settings are null"));
}

TEST_F(LevelUIManagerTest, TheMenuButtonSitsInsideTheMarginsAndBlocksWalkingLikeTheInventoryBar)
{
    desktop->buttonSize = 80.0f;
    desktop->dialogueMargins.top = 10.0f;
    desktop->dialogueMargins.right = 30.0f;
    ui->DeviceDatasHasChanged(Data(3), false);
    auto* rect = menuButton->gameObject()->GetComponent<RectTransform>();
    // The margins are measured against the safe-area panel, the button's parent, and not against
    // the whole screen.
    const Rect parent = panelRect->CanvasRect();
    const Rect r = rect->CanvasRect();
    EXPECT_FLOAT_EQ(r.width, 80.0f);
    EXPECT_FLOAT_EQ(parent.xMax() - r.xMax(), 30.0f);
    EXPECT_FLOAT_EQ(parent.yMax() - r.yMax(), 10.0f);

    EXPECT_TRUE(ui->UIBlockForWalking(menuButton->gameObject()));
    EXPECT_FALSE(ui->UIBlockForWalking(nullptr));
    // No object is passed below, so the answer depends on the pointer position alone. Stretching
    // the bar over the whole screen changes it from false to true.
    bar->area = Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    EXPECT_TRUE(ui->UIBlockForWalking(nullptr)) << "the pointer lies on the inventory bar";
}

} // namespace

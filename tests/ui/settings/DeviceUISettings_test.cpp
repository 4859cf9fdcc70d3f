/*
 * Checks how UI presets are matched to a device, compared with each other, turned into text and
 * read from content. A preset is fitted by device type, screen height and the aspect class nearest
 * to the device's ratio. Each kind of preset can compare more or fewer fields than the base does.
 * The tables start from default-made presets and state just what differs, so the class defaults
 * are part of what is tested.
 */
#include "core/shared/RatioClasses.h"
#include "platform/content/ContentFixture.h"
#include "ui/settings/DeviceUISettings.h"
#include "ui/settings/IngameUISettings.h"
#include "ui/settings/MenuUISettings.h"
#include "ui/settings/SettingsLevelSelectAll.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Sets the three fields that the fitting cases vary. Type 1 serves below as a handheld and 0 as an
// unknown device.
DeviceManager::DeviceData Device(int type, float heightCm, float ratio)
{
    DeviceManager::DeviceData data;
    data.type = type;
    data.screenHeight_cm = heightCm;
    data.screenRatio = ratio;
    return data;
}

// No ratio is rejected: 1.0 lies below the first class and still gets 0, and 3.0 gets 2. The
// border between the first two classes is halfway from 1.333 to 1.778, about 1.556, so 1.5 goes to
// 0 and 1.6 to 1.
TEST(AspectRatios, ARatioIsClassedAsTheNearestClass)
{
    const struct {
        float ratio;
        int expected;
    } cases[] = {
        {1.0f, 0},           {4.0f / 3.0f, 0}, {1.5f, 0} /* |1.5 - 1.333| < |1.5 - 1.778| */,
        {1.6f, 1},           {16.0f / 9.0f, 1}, {1.9f, 1},
        {2.0f, 2},           {2.2222f, 2},     {3.0f, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(FindClosestAspectRatio(c.ratio), c.expected) << c.ratio;
}

TEST(DeviceUISettings, FitsTheDeviceByTypeThenHeightThenAspectClass)
{
    // A ratio of 2.2222 is class 2, so a list must hold 2 to accept this phone. Its height is
    // reused below as a range bound to test the exact edge.
    const DeviceManager::DeviceData phone = Device(1, 6.858f, 2.2222f);
    // Type 0 matches from either side, as a preset's type or a device's. The height range includes
    // its lower bound but not its upper, so of two ranges that meet at 6.858 the phone fits just
    // the one that starts there. The list entries 3, -1 and 7 name no class and fit nothing, and
    // neither does an empty list, unless allAspectRatios is set.
    const struct {
        const char* name;
        std::function<void(DeviceUISettings&)> setUp;
        DeviceManager::DeviceData data;
        bool fits;
    } cases[] = {
        {"desktop preset, phone", [](DeviceUISettings&) {}, phone, false},
        {"any-type preset, phone", [](DeviceUISettings& p) { p.type = 0; p.allAspectRatios = true; }, phone, true},
        {"desktop preset, unknown device", [](DeviceUISettings& p) { p.allAspectRatios = true; }, Device(0, 30.0f, 1.7f), true},
        {"handheld preset, phone", [](DeviceUISettings& p) { p.type = 1; p.aspectRatios = {2}; }, phone, true},
        {"height at the lower bound", [](DeviceUISettings& p) { p.type = 1; p.allScreenSizes = false; p.screenHeightCm = {6.858f, 9.0f}; p.allAspectRatios = true; }, phone, true},
        {"height at the upper bound", [](DeviceUISettings& p) { p.type = 1; p.allScreenSizes = false; p.screenHeightCm = {5.0f, 6.858f}; p.allAspectRatios = true; }, phone, false},
        {"height below the range", [](DeviceUISettings& p) { p.type = 1; p.allScreenSizes = false; p.screenHeightCm = {7.0f, 9.0f}; p.allAspectRatios = true; }, phone, false},
        {"other aspect classes only", [](DeviceUISettings& p) { p.type = 1; p.aspectRatios = {0, 1}; }, phone, false},
        {"one class of several", [](DeviceUISettings& p) { p.type = 1; p.aspectRatios = {0, 2}; }, phone, true},
        {"only the value 3", [](DeviceUISettings& p) { p.type = 1; p.aspectRatios = {3}; }, phone, false},
        {"only values outside the classes", [](DeviceUISettings& p) { p.type = 1; p.aspectRatios = {-1, 7}; }, Device(1, 6.0f, 1.2f), false},
        {"the value 3 with all ratios", [](DeviceUISettings& p) { p.type = 1; p.aspectRatios = {3}; p.allAspectRatios = true; }, phone, true},
        {"an empty list", [](DeviceUISettings& p) { p.type = 1; }, phone, false},
    };
    for (const auto& c : cases) {
        DeviceUISettings preset;
        c.setUp(preset);
        EXPECT_EQ(preset.FitsDeviceData(&c.data), c.fits) << c.name;
    }
    // This preset accepts any device, so the false below can come from the null pointer alone.
    DeviceUISettings fitsAll;
    fitsAll.type = 0;
    fitsAll.allAspectRatios = true;
    EXPECT_FALSE(fitsAll.FitsDeviceData(nullptr)) << "no data fits nothing";
    EXPECT_EQ(DeviceUISettings::AspectRatioValueToEnum(2), 2);
    EXPECT_EQ(DeviceUISettings::AspectRatioValueToEnum(-4), 3);
}

TEST(DeviceUISettings, EqualsComparesSizesAndAspectClassesButNotTheType)
{
    // Class lists are compared without regard to order but with regard to length, so {1, 2} and
    // {1, 2, 2} differ by the repeated 2. With allAspectRatios set on b the lists no longer count,
    // and {1} equals an empty one. When neither side takes all sizes, the height ranges decide.
    const struct {
        const char* name;
        std::function<void(DeviceUISettings&, DeviceUISettings&)> setUp;
        bool equal;
    } cases[] = {
        {"defaults", [](DeviceUISettings&, DeviceUISettings&) {}, true},
        {"the type differs", [](DeviceUISettings&, DeviceUISettings& b) { b.type = 1; }, true},
        {"same classes, other order", [](DeviceUISettings& a, DeviceUISettings& b) { a.aspectRatios = {2, 0, 1}; b.aspectRatios = {1, 2, 0}; }, true},
        {"lists of different length", [](DeviceUISettings& a, DeviceUISettings& b) { a.aspectRatios = {1, 2}; b.aspectRatios = {1, 2, 2}; }, false},
        {"other classes", [](DeviceUISettings& a, DeviceUISettings& b) { a.aspectRatios = {1}; b.aspectRatios = {2}; }, false},
        {"all ratios on one side", [](DeviceUISettings& a, DeviceUISettings& b) { a.aspectRatios = {1}; b.allAspectRatios = true; }, true},
        {"all sizes on this side only", [](DeviceUISettings&, DeviceUISettings& b) { b.allScreenSizes = false; }, false},
        {"same height ranges", [](DeviceUISettings& a, DeviceUISettings& b) { a.allScreenSizes = b.allScreenSizes = false; a.screenHeightCm = b.screenHeightCm = {4, 8}; }, true},
        {"other height ranges", [](DeviceUISettings& a, DeviceUISettings& b) { a.allScreenSizes = b.allScreenSizes = false; a.screenHeightCm = {4, 8}; b.screenHeightCm = {4, 9}; }, false},
    };
    for (const auto& c : cases) {
        DeviceUISettings a;
        DeviceUISettings b;
        c.setUp(a, b);
        EXPECT_EQ(a.Equals(&b), c.equal) << c.name;
    }
    DeviceUISettings a;
    // Equals sorts the lists inside both presets, so a comparison changes its operands. Code that
    // needs the authored order of aspectRatios has to read it before comparing.
    a.aspectRatios = {2, 0, 1};
    DeviceUISettings b;
    b.aspectRatios = {1, 0, 2};
    ASSERT_TRUE(a.Equals(&b));
    EXPECT_EQ(a.aspectRatios, (std::vector<int>{0, 1, 2})) << "both lists are left sorted";
    EXPECT_EQ(b.aspectRatios, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(a.Equals(nullptr));
}

TEST(DeviceUISettings, KindComparisonsLookAtTheirOwnFields)
{
    SettingsLevelSelectSpecific select;
    // Differences go into this object one at a time, and one that counts is undone before the next
    // is tried, so each false has a single cause. The ignored differences stay in place.
    SettingsLevelSelectSpecific other;
    EXPECT_TRUE(select.Equals(&other));
    other.buttonsToTopText = 12.0f;
    SettingsTopButtons top;
    other.menuSettings = &top;
    EXPECT_TRUE(select.Equals(&other)) << "buttonsToTopText and menuSettings are not compared";
    other.margins.left = 30.0f;
    EXPECT_FALSE(select.Equals(&other)) << "margins are compared by value";
    other.margins.left = select.margins.left;
    other.centerTextToBottomText = 1.0f;
    EXPECT_FALSE(select.Equals(&other));
    other.centerTextToBottomText = 0.0f;
    other.aspectRatios = {1};
    EXPECT_FALSE(select.Equals(&other)) << "the base comparison counts";
    // The cast gives the null pointer a type, so the comparison for this kind is the one called.
    EXPECT_FALSE(select.Equals(static_cast<SettingsLevelSelectSpecific*>(nullptr)));

    SettingsDisplayMenu display;
    SettingsDisplayMenu shifted;
    // Unlike the level select kind, this one leaves the base comparison out: the differing
    // allScreenSizes would make the base Equals return false.
    shifted.spacing = {5, 5};
    shifted.allScreenSizes = false;
    EXPECT_TRUE(display.Equals(&shifted)) << "base fields and spacing are not compared";
    shifted.arrowSize = 60.0f;
    EXPECT_FALSE(display.Equals(&shifted));
    EXPECT_FALSE(display.Equals(static_cast<SettingsDisplayMenu*>(nullptr)));
}

TEST(DeviceUISettings, TextFormsAndMargins)
{
    // Each edge gets its own number, so a swapped pair would show in the text. The text runs top,
    // right, bottom, left, while brace values run top, left, right, bottom.
    Margins margins;
    margins.top = 1;
    margins.left = 2;
    margins.right = 3;
    margins.bottom = 4;
    Margins copy;
    copy.Copy(margins);
    IngameUISettings ingame;
    SettingsMessageOverlay overlay;
    overlay.settingsName = "Phone";
    SettingsTopButtons top;
    top.settingsName = "Wide";
    SettingsDefaultMenu menu;
    menu.settingsName = "Desk";
    SettingsDisplayMenu display;
    display.settingsName = "Desk";
    SettingsLevelSelectSpecific select;
    select.settingsName = "Tab";
    // The strings are built here, before SetToZero changes copy. They are compared whole, so
    // spacing counts, and numbers not set above are class defaults: changing one, such as
    // textWidth 40, means changing its text here.
    const struct {
        std::string got;
        std::string expected;
    } cases[] = {
        {copy.ToString(), "Margins top 1 right 3 bottom 4 left 2"},
        {ingame.ToString(), "IngameUISettingsFontSize Chapter 12 FontSize Headline 64 FontSize Description 12 "
                            "introTopEdgeToChapter 300 introChapterToHeadline 100 introHeadlineToDescription 200"},
        {overlay.ToString(), "PhonetextWidth 40 buttonSize 60 fontSizeHeadline 60 fontSizeText 40 topToHeadlineY 400 "
                             "headlineToTextY 40 textToButtonY 40"},
        {top.ToString(), "SettingsTopButtons name Wide size (80, 80) buttonMarginTop 40 buttonMarginRight 40"},
        {menu.ToString(), "SettingsDefaultMenu Desk"},
        {display.ToString(), "SettingsDisplayMenu Desk"},
        {select.ToString(), "SettingsLevelSelectSpecific Tab"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
    copy.SetToZero();
    EXPECT_EQ(copy, Margins({0, 0, 0, 0}));
    EXPECT_EQ(Margins(), Margins({24, 24, 24, 24})) << "made margins are 24 each";
}

// Adds nothing to ContentTest; the name gives the test below a suite of its own.
class PresetContent : public ContentTest {};

TEST_F(PresetContent, EveryKindReadsItsFieldsFromContent)
{
    // Object order matters, since the built roots are looked up by index: Top 0, Level 1, Select
    // 2, Menus 3. Fields left out of the JSON test that defaults survive loading.
    Write("scenes/Presets.json", R"({ "objects": [
      { "id": "top", "name": "Top", "components": [ {"type": "SettingsTopButtons", "fields": {"settingsName": "Wide", "buttonSize": [90, 70]}} ] },
      { "name": "Level", "components": [ {"type": "IngameUISettings", "fields": {
          "settingsName": "Phone", "type": 1, "allScreenSizes": false, "screenHeightCm": [5, 9], "allAspectRatios": false,
          "aspectRatios": [1, 2], "buttonSize": 120, "dialogueMargins": {"top": 5, "left": 6, "right": 7, "bottom": 8},
          "inventoryMargins": {"left": 3}, "itemImageSize": [200, 100], "cheatMenuScale": 2 }} ] },
      { "name": "Select", "components": [ {"type": "SettingsLevelSelectSpecific", "fields": {
          "menuSettings": {"ref": "top"}, "buttonSize": 150, "fontSizeCenter": 22 }} ] },
      { "name": "Menus", "components": [
          {"type": "SettingsDefaultMenu", "fields": {"highlightColor": [0, 1, 0, 1], "marginInsideHightlight": 4}},
          {"type": "SettingsDisplayMenu", "fields": {"spacing": [3, 4], "cellWidth": 300}},
          {"type": "SettingsMessageOverlay", "fields": {"textToButtonY": 12}},
          {"type": "SettingsLevelSelectAll", "fields": {"snapTime": 0.5, "fontBottomLockedColor": [1, 1, 0, 1]}} ] }
    ]})");
    // Asserted before building, so a mistake in the JSON shows as a list of errors and not as
    // wrong field values further on.
    ASSERT_EQ(SceneErrors("scenes/Presets.json"), std::vector<std::string>{});

    ContentReport report;
    LoadedScene scene(0, "Presets", "scenes/Presets.json", -1, false);
    SceneLoader::BuildScene(root, "scenes/Presets.json", scene, report);
    const std::vector<GameObject*> objects = scene.roots();
    ASSERT_EQ(objects.size(), 4u);

    const auto* level = objects[1]->GetComponent<IngameUISettings>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->settingsName, "Phone");
    EXPECT_EQ(level->type, 1);
    EXPECT_FALSE(level->allScreenSizes);
    EXPECT_EQ(level->screenHeightCm, Vector2(5, 9));
    EXPECT_EQ(level->aspectRatios, (std::vector<int>{1, 2}));
    EXPECT_EQ(level->buttonSize, 120.0f);
    EXPECT_EQ(level->dialogueMargins, Margins({5, 6, 7, 8}));
    EXPECT_EQ(level->inventoryMargins, Margins({24, 3, 24, 24})) << "an edge left out keeps its 24";
    EXPECT_EQ(level->itemImageSize, Vector2(200, 100));
    EXPECT_EQ(level->cheatMenuScale, 2.0f);
    EXPECT_EQ(level->dialogFontSize, 14) << "fields not authored keep their defaults";

    const auto* select = objects[2]->GetComponent<SettingsLevelSelectSpecific>();
    ASSERT_NE(select, nullptr);
    // The content names the object by its id, but the field resolves to the SettingsTopButtons
    // component on it. Comparing pointers shows that it is the same instance and not a copy.
    EXPECT_EQ(select->menuSettings.Get(), objects[0]->GetComponent<SettingsTopButtons>());
    EXPECT_EQ(select->menuSettings.Get()->buttonSize, Vector2(90, 70));
    EXPECT_EQ(select->buttonSize, 150.0f);
    EXPECT_EQ(select->fontSizeCenter, 22);
    EXPECT_EQ(select->margins, Margins()) << "margins not authored read as the default margins";
    // Select authors neither a type nor screen sizes, so both values here are defaults.
    EXPECT_EQ(select->type, 3);
    EXPECT_TRUE(select->allScreenSizes);

    const GameObject* menus = objects[3];
    // Four kinds of preset share this object, and GetComponent tells them apart by type. Colours
    // are authored as four numbers in the order that Color takes them.
    EXPECT_EQ(menus->GetComponent<SettingsDefaultMenu>()->highlightColor, Color(0, 1, 0, 1));
    EXPECT_EQ(menus->GetComponent<SettingsDefaultMenu>()->marginInsideHightlight, 4);
    EXPECT_EQ(menus->GetComponent<SettingsDisplayMenu>()->spacing, Vector2(3, 4));
    EXPECT_EQ(menus->GetComponent<SettingsDisplayMenu>()->cellWidth, 300.0f);
    EXPECT_EQ(menus->GetComponent<SettingsMessageOverlay>()->textToButtonY, 12.0f);
    EXPECT_EQ(menus->GetComponent<SettingsLevelSelectAll>()->snapTime, 0.5f);
    EXPECT_EQ(menus->GetComponent<SettingsLevelSelectAll>()->fontBottomLockedColor, Color(1, 1, 0, 1));
    EXPECT_EQ(menus->GetComponent<SettingsLevelSelectAll>()->buttonFocusMaxScale, 1.6f);
}

} // namespace

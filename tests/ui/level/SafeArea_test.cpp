/*
 * Checks how a safe-area panel is fitted to the screen that is left once a device's insets are
 * taken off. The fixture builds the canvas and manager, each test picks a device profile, adds
 * panels and then applies the safe area, either directly on a panel or through the manager.
 * Results are read back as anchors, which are fractions of the screen, and as edge margins, which
 * are pixels divided by the canvas scale. The profile lives in the engine's screen state, so it
 * has to be set before the safe area is applied.
 */
#include <gtest/gtest.h>

#include "platform/device/ScreenState.h"
#include "platform/log/Console.h"
#include "platform/scene/LifecycleRecorder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/level/SafeArea.h"
#include "ui/level/SafeAreaManager.h"


#include <array>
#include <string>

namespace {

// An overlay canvas at 2 pixels per unit with the safe-area manager on it and full-stretch panels.
class SafeAreaTest : public EngineTest {
protected:
    SafeAreaTest()
    {
        ui = GameObject::Create("GameUI");
        canvas = ui->AddComponent<Canvas>();
        ui->AddComponent<CanvasScaler>()->scaleFactor = 2.0f;
        manager = ui->AddComponent<SafeAreaManager>();
    }

    // A negative left keeps the named profile's own insets and ignores the other three arguments;
    // zero or more replaces all four. The ASSERT leaves only this helper, so the calling test
    // would carry on after an unknown name.
    void UseProfile(const char* name, float left = -1, float right = 0, float top = 0, float bottom = 0)
    {
        DeviceProfile profile;
        ASSERT_TRUE(DeviceProfile::Named(name, profile));
        if (left >= 0) {
            profile.insetLeft = left;
            profile.insetRight = right;
            profile.insetTop = top;
            profile.insetBottom = bottom;
        }
        engine.screen().SetProfile(profile);
    }

    // The anchors start at 0.3 and 0.6, values that no expected safe area here produces, so a
    // panel nobody updated can be told from one that was fitted.
    SafeArea* AddPanel(GameObject* parent, const char* name)
    {
        GameObject* o = GameObject::Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors({0.3f, 0.3f}, {0.6f, 0.6f});
        rt->sizeDelta = {0, 0};
        return o->AddComponent<SafeArea>();
    }

    static RectTransform& Rt(SafeArea* panel) { return *panel->gameObject()->GetComponent<RectTransform>(); }
    // Edge numbers run left, right, top, bottom, the same order as the insets and margins in the
    // case table.
    static std::array<float, 4> EdgeMargins(const SafeArea* panel)
    {
        return {panel->MarginForEdge(0), panel->MarginForEdge(1), panel->MarginForEdge(2), panel->MarginForEdge(3)};
    }

    LogCapture log;
    GameObject* ui = nullptr;
    Canvas* canvas = nullptr;
    SafeAreaManager* manager = nullptr;
};

TEST_F(SafeAreaTest, PanelCoversTheSafeAreaAndRecordsItsMarginsInCanvasUnits)
{
    // For "every edge" on the 2400 by 1080 screen, the right inset of 48 puts anchorMax.x at 2352
    // / 2400 and the top inset of 60 puts anchorMax.y at 1020 / 1080. At 2 pixels per unit the
    // margins are 48 / 2 = 24, 60 / 2 = 30 and 24 / 2 = 12.
    const struct {
        const char* name;
        const char* profile;
        std::array<float, 4> insets; // left, right, top, bottom pixels; -1: the profile's own
        Vector2 anchorMin, anchorMax;
        std::array<float, 4> margins; // left, right, top, bottom canvas units
    } cases[] = {
        {"full screen", "desktop", {0, 0, 0, 0}, {0, 0}, {1, 1}, {0, 0, 0, 0}},
        {"phone notch", "phone", {-1, 0, 0, 0}, {90.0f / 2400.0f, 0}, {1, 1}, {45, 0, 0, 0}},
        {"every edge", "phone", {0, 48, 60, 24}, {0, 24.0f / 1080.0f}, {2352.0f / 2400.0f, 1020.0f / 1080.0f}, {0, 24, 30, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseProfile(c.profile, c.insets[0], c.insets[1], c.insets[2], c.insets[3]);
        SafeArea* panel = AddPanel(ui, c.name);
        panel->ApplySafeArea();
        EXPECT_NEAR(Rt(panel).anchorMin.x, c.anchorMin.x, 1e-6f);
        EXPECT_NEAR(Rt(panel).anchorMin.y, c.anchorMin.y, 1e-6f);
        EXPECT_NEAR(Rt(panel).anchorMax.x, c.anchorMax.x, 1e-6f);
        EXPECT_NEAR(Rt(panel).anchorMax.y, c.anchorMax.y, 1e-6f);
        for (int edge = 0; edge < 4; ++edge) EXPECT_NEAR(panel->MarginForEdge(edge), c.margins[static_cast<std::size_t>(edge)], 1e-3f) << "edge " << edge;
    }
}

TEST_F(SafeAreaTest, ZeroSizeCanvasLeavesThePanelAsItWas)
{
    UseProfile("phone");
    SafeArea* panel = AddPanel(ui, "Panel");
    panel->ApplySafeArea();
    const Vector2 min = Rt(panel).anchorMin;
    const std::array<float, 4> margins = EdgeMargins(panel);

    // The first pass left real values behind, a left margin of 45 among them. With a width of 0
    // there is nothing to divide the insets by, so the second pass must keep those values rather
    // than write new ones.
    DeviceProfile minimised = engine.screen().profile();
    minimised.width = 0;
    minimised.insetLeft = 0;
    engine.screen().SetProfile(minimised);
    panel->ApplySafeArea();
    EXPECT_EQ(Rt(panel).anchorMin, min);
    EXPECT_EQ(Rt(panel).anchorMax, Vector2(1, 1));
    EXPECT_EQ(EdgeMargins(panel), margins);
}

TEST_F(SafeAreaTest, PanelWithoutCanvasLogsItselfAndChangesNothing)
{
    UseProfile("phone");
    // The parent has no Canvas, so there is no scale to work with. The log names the panel by its
    // path from the root, which lets a reader find it in the scene.
    SafeArea* stray = AddPanel(GameObject::Create("Loose"), "Stray");
    stray->ApplySafeArea();
    EXPECT_EQ(Rt(stray).anchorMin, Vector2(0.3f, 0.3f));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Loose/Stray"));
}

TEST_F(SafeAreaTest, ManagerUpdatesThePanelsListedAtFirstUse)
{
    UseProfile("phone");
    SafeArea* first = AddPanel(ui, "First");
    GameObject* hidden = GameObject::Create("Hidden", ui);
    hidden->SetActive(false);
    SafeArea* inactive = AddPanel(hidden, "Inactive");
    SafeArea* doomed = AddPanel(ui, "Doomed");
    SafeArea* removed = AddPanel(ui, "Removed");

    // The logged count is 4, not 3, because the list is made and counted before this panel is
    // taken out of it. The four are First, Inactive, Doomed and Removed.
    manager->RemoveSafeArea(removed); // the first use makes the list
    int countLines = 0;
    for (const LogLine& line : log.lines())
        countLines += line.filter == "Screen" && line.text == "SafeAreaManager Number SafeAreas 4" ? 1 : 0;
    EXPECT_EQ(countLines, 1);

    SafeArea* late = AddPanel(ui, "Late");
    // A listed panel is destroyed and a frame is run before the update, so the manager has to get
    // past an entry whose object is gone.
    engine.Destroy(doomed->gameObject());
    engine.Frame();
    manager->UpdateSafeAreas();

    EXPECT_NEAR(Rt(first).anchorMin.x, 90.0f / 2400.0f, 1e-6f);
    EXPECT_NEAR(Rt(inactive).anchorMin.x, 90.0f / 2400.0f, 1e-6f) << "inactive panels are listed too";
    EXPECT_EQ(Rt(late).anchorMin, Vector2(0.3f, 0.3f)) << "made after the list";
    EXPECT_EQ(Rt(removed).anchorMin, Vector2(0.3f, 0.3f)) << "taken out of the list";
    EXPECT_EQ(log.Count("Number SafeAreas"), 1) << "the list is made once";
}

} // namespace

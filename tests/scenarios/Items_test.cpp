// The sample level's scene items, played through the real input road: she walks to the noticeboard,
// its icon fades in, a tap on the icon runs its first action (a line of hers), the next press its
// second; the lamp starts in the dark and the crate's icon stays off while she is away; switching the
// lamp on lights it and its corner of the workshop.

#include "scenarios/LevelRun.h"

#include "platform/render/RenderTestSupport.h"

class ItemsScenario : public LevelRun {};

TEST_F(ItemsScenario, SheWalksToTheNoticeboardItsIconShowsAndPressesRunItsActionsInTurn)
{
    const float t = kSettled;
    const std::string shot = Path("icon.png");
    const std::string walk = "tapworld " + std::to_string(ColumnX(3)) + " " + std::to_string(kBottomTapY);
    const auto dumps = Play(At(t, walk) + At(t + 3.0f, "screenshot " + shot) + At(t + 3.5f, "icon Noticeboard") +
                                At(t + 6.0f, "tap 640 500") + At(t + 7.5f, "icon Noticeboard"),
                            {t - 0.1f, t + 3.0f, t + 4.5f, t + 7.0f, t + 9.0f});
    EXPECT_EQ(dumps[0]["items"]["Crate"]["iconAlpha"], 0.0) << "away from an item its icon is off";
    EXPECT_EQ(dumps[0]["items"]["Crate"]["interactable"], false);
    EXPECT_EQ(dumps[1]["heroine"]["tile"], TileIndex(1, 3));
    EXPECT_EQ(dumps[1]["items"]["Noticeboard"]["iconAlpha"], 1.0) << "on its tiles the icon has faded in";
    EXPECT_EQ(dumps[1]["items"]["Noticeboard"]["interactable"], true);
    EXPECT_EQ(dumps[1]["items"]["Crate"]["iconAlpha"], 0.0);

    EXPECT_EQ(dumps[2]["selectedItem"], "Noticeboard") << "the tap on the icon chose it";
    EXPECT_EQ(dumps[2]["items"]["Noticeboard"]["focused"], true);
    EXPECT_EQ(dumps[2]["dialog"]["text"], "Notices, pinned over older notices.") << "its look-at runs";
    EXPECT_EQ(dumps[2]["dialog"]["head"], "Solenne");
    EXPECT_EQ(dumps[3]["items"]["Noticeboard"]["entry"], "Read") << "once the line is closed the next entry waits";
    EXPECT_EQ(dumps[4]["dialog"]["text"], "\"Quiet after ten.\" Underlined twice.");
    EXPECT_EQ(dumps[4]["items"]["Lamp"]["entry"], "SwitchOn") << "the lamp starts dark: its dark handler";

    // The icon over the noticeboard: a light picture where the wall is dark.
    const PngPixels png(shot);
    ASSERT_GT(png.width(), 0);
    EXPECT_GT(BrightnessAround(png, 337, 424 - kViewLiftPixels, 4), 150.0);
}

TEST_F(ItemsScenario, SwitchingTheLampOnLightsItAndItsCornerOfTheRoom)
{
    const float t = kSettled;
    const std::string dark = Path("lamp-dark.png"), lit = Path("lamp-lit.png");
    const auto dumps = Play(At(t, WalkTo(9)) + At(t + 5.0f, "screenshot " + dark) + At(t + 5.5f, "icon Lamp") +
                                At(t + 9.0f, "tap 640 500") + At(t + 10.5f, "screenshot " + lit) + At(t + 11.0f, "icon Lamp"),
                            {t + 5.0f, t + 8.5f, t + 10.5f, t + 14.0f});
    EXPECT_EQ(dumps[0]["heroine"]["tile"], TileIndex(1, 9));
    EXPECT_EQ(dumps[0]["items"]["Lamp"]["entry"], "SwitchOn") << "dark: its dark handler";
    EXPECT_EQ(dumps[1]["dialog"]["text"], "A lamp. Dark, for now.");
    EXPECT_EQ(dumps[2]["items"]["Lamp"]["entry"], "LookLit") << "lit: its own handler";
    EXPECT_EQ(dumps[3]["dialog"]["text"], "Warm light. Better.");

    // The shade glows once lit, and the wall beside it is no longer under the dark overlay. The
    // pictures are 1280 x 720; the points are placed by the camera's view in the dump of the moment.
    const PngPixels before(dark), after(lit);
    ASSERT_EQ(before.width(), 1280);
    ASSERT_EQ(after.width(), 1280);
    auto brightness = [](const PngPixels& png, const nlohmann::json& dump, float x, float y) {
        const nlohmann::json& view = dump["camera"]["view"];
        const float perUnit = 360.0f / view["size"].get<float>();
        const int px = static_cast<int>(640.0f + (x - view["centre"][0].get<float>()) * perUnit);
        const int py = static_cast<int>(360.0f - (y - view["centre"][1].get<float>()) * perUnit);
        return BrightnessAround(png, px, py, 4);
    };
    const float shadeX = ColumnX(9) + 0.6f, shadeY = -2.3f; // the lamp's shade
    const float wallX = ColumnX(11) + 0.4f, wallY = -2.8f;  // the wall right of the fuse box
    const double shadeDark = brightness(before, dumps[0], shadeX, shadeY);
    const double shadeLit = brightness(after, dumps[2], shadeX, shadeY);
    const double wallDark = brightness(before, dumps[0], wallX, wallY);
    const double wallLit = brightness(after, dumps[2], wallX, wallY);
    EXPECT_GT(shadeLit, shadeDark + 80.0) << shadeDark << " -> " << shadeLit;
    EXPECT_GT(wallLit, wallDark + 20.0) << wallDark << " -> " << wallLit;
}

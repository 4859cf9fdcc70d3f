// The sample level's first puzzle, played through the real input road only: she walks to the
// toolbox, its icon press makes her take the crowbar (the item screen shows it, the bar holds it),
// a click on the bar's slot selects it, the crate's icon then shows as a place to use it, and the
// crate's icon press runs the crate's crowbar branch: the lid comes off and the crowbar is used up.

#include "scenarios/LevelRun.h"

#include "platform/render/RenderTestSupport.h"

class InventoryScenario : public LevelRun {};

TEST_F(InventoryScenario, TheCrowbarFromTheToolboxOpensTheCrate)
{
    const float t = kSettled;
    const std::string shot = Path("bar.png");
    const std::string hallShot = Path("hall.png");
    const std::string walk = "tapworld " + std::to_string(ColumnX(2)) + " " + std::to_string(kBottomTapY);
    // The crate stands in the workshop: she takes the crowbar in the hall, goes through the side
    // door, and selects it there, where the crate is in her room.
    const std::string toWorkshop = "tapworld " + std::to_string(ColumnX(9)) + " " + std::to_string(kBottomTapY);
    const auto dumps = Play(At(t, walk) + At(t + 3.0f, "icon Toolbox") + At(t + 7.5f, "tap 640 300") +
                                At(t + 9.0f, "tap 640 300") + At(t + 9.5f, "screenshot " + hallShot) + At(t + 10.0f, toWorkshop) + At(t + 16.0f, "screenshot " + shot) +
                                At(t + 16.5f, "slot 0") + At(t + 18.0f, "icon Crate") + At(t + 25.5f, "tap 640 300"),
                            {t + 2.9f, t + 6.0f, t + 8.0f, t + 17.5f, t + 20.0f, t + 27.0f});
    const nlohmann::json& before = dumps[0]["inventory"];
    EXPECT_EQ(before["objects"]["Crowbar"]["state"], "NotFound");
    EXPECT_EQ(before["objects"]["Crowbar"]["slot"], -1);
    EXPECT_EQ(dumps[0]["items"]["Toolbox"]["iconAlpha"], 1.0) << "she stands at the toolbox";

    EXPECT_EQ(dumps[1]["inventory"]["objects"]["Crowbar"]["state"], "InInventory") << "taken at the reach";
    EXPECT_EQ(dumps[1]["inventory"]["objects"]["Crowbar"]["slot"], 0) << "in the first free slot";
    EXPECT_EQ(dumps[1]["itemScreen"]["visible"], true);
    EXPECT_EQ(dumps[1]["itemScreen"]["object"], "A crowbar");

    EXPECT_EQ(dumps[2]["itemScreen"]["visible"], false) << "a tap closed the screen";
    EXPECT_EQ(dumps[2]["dialog"]["text"], "A crowbar. That might open something.") << "her line follows the screen";
    EXPECT_EQ(dumps[2]["inventory"]["state"], "Active") << "the bar answers clicks again";
    EXPECT_EQ(dumps[2]["items"]["Toolbox"]["entry"], "TakeOilcan");

    EXPECT_EQ(dumps[3]["inventory"]["selected"], "Crowbar") << "the slot click selected it";
    EXPECT_EQ(dumps[3]["selectedItem"]["object"], "Crowbar");
    EXPECT_EQ(dumps[3]["items"]["Crate"]["iconAlpha"], 1.0) << "the crate in her room takes it";
    EXPECT_EQ(dumps[3]["items"]["Crate"]["entry"], "PryOpen");
    EXPECT_EQ(dumps[3]["items"]["Toolbox"]["iconAlpha"], 0.0) << "the toolbox in the hall takes nothing";

    EXPECT_EQ(dumps[4]["selectedItem"]["item"], "Crate") << "she walks to the crate";
    EXPECT_EQ(dumps[4]["inventory"]["objects"]["Crowbar"]["state"], "InInventory");
    EXPECT_EQ(dumps[5]["heroine"]["tile"], TileIndex(1, 12));
    EXPECT_EQ(dumps[5]["inventory"]["objects"]["Crowbar"]["state"], "Used") << "its branch used it up";
    EXPECT_EQ(dumps[5]["inventory"]["objects"]["Crowbar"]["slot"], -1);
    EXPECT_EQ(dumps[5]["inventory"]["selected"], nullptr);
    EXPECT_EQ(dumps[5]["selectedItem"], "Crate") << "the branch's end dropped the object";
    EXPECT_EQ(dumps[5]["dialog"]["text"], "The lid gives with a groan.");
    EXPECT_EQ(dumps[5]["items"]["Crate"]["entry"], "LookAt") << "its normal handler is current again";

    // The bar at the bottom left holds the crowbar: its grey steel across the slot's dark tile.
    const PngPixels png(shot);
    ASSERT_GT(png.width(), 0);
    const std::size_t frame = (static_cast<std::size_t>(650) * png.width() + 71) * 4;
    EXPECT_GT(png.bytes()[frame], 100) << "the crowbar in the first slot";
    // The bar is its slots: beside them, over the bar's area, the Hall's floor shows as it does
    // past the bar.
    const PngPixels hall(hallShot);
    ASSERT_GT(hall.width(), 0);
    EXPECT_TRUE(Near(hall.At(300, 650), hall.At(470, 650), 3)) << "no panel behind the bar";
}

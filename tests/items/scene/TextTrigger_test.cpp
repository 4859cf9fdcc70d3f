/*
 * Walks her on and off the tile of a text trigger and compares one that may repeat with one that
 * shows a single time.
 */
#include "items/scene/TextTrigger.h"
#include "items/scene/TriggerWorld.h"

namespace {

class TextTriggers : public TriggerWorld {
protected:
    void SetUp() override
    {
        LoadWithTriggers([this](GameObject& rooms) { text = MakeTrigger<TextTrigger>(rooms, "Line_01", T); });
    }
    TextTrigger* text = nullptr;
};

TEST_F(TextTriggers, AOneTimeTextIsRemovedWhenSheLeavesItsTilesNotWhenItShows)
{
    for (const bool oneTime : {false, true}) {
        SCOPED_TRACE(oneTime);
        text->gameObject()->SetActive(true);
        text->showOneTime = oneTime;
        const int before = text->TimesStarted();
        Walk({T});
        EXPECT_TRUE(text->gameObject()->activeSelf());
        // Leaving removes the one-time text, so the return adds no start: one in total, against
        // two for the repeating text.
        Walk({T + 5, T});
        EXPECT_EQ(text->gameObject()->activeSelf(), !oneTime);
        EXPECT_EQ(text->TimesStarted() - before, oneTime ? 1 : 2);
        Walk({T + 5});
    }
}

} // namespace

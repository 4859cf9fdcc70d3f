#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Text.h"

namespace {

class TextTest : public UiTest {
protected:
    Text* MakeText(const std::string& content, int size = 10)
    {
        auto* t = GameObject::Create("Label")->AddComponent<Text>();
        t->text = content;
        t->fontSize = size;
        return t;
    }

    static std::vector<std::string> Shown(const std::vector<Text::Line>& lines)
    {
        std::vector<std::string> out;
        for (const auto& l : lines) out.push_back(l.text);
        return out;
    }
};

} // namespace

TEST_F(TextTest, PreferredHeightGrowsAsWrappingBreaksMoreLines)
{
    // Size 10: 5 units per character, 12 per line.
    Text* t = MakeText("aaaa bbbb cccc");
    EXPECT_FLOAT_EQ(t->GetPreferredWidth(), 70.0f);
    EXPECT_FLOAT_EQ(t->GetPreferredHeight(1000.0f), 12.0f);
    // Two words and their space take 9 * 5 = 45 units, so 40 holds one word a line and 45, an
    // exact fit, holds two.
    EXPECT_EQ(Shown(t->Layout(40.0f)), (std::vector<std::string>{"aaaa", "bbbb", "cccc"}));
    EXPECT_FLOAT_EQ(t->GetPreferredHeight(40.0f), 36.0f);
    EXPECT_EQ(Shown(t->Layout(45.0f)), (std::vector<std::string>{"aaaa bbbb", "cccc"}));
    EXPECT_EQ(Shown(t->Layout(10.0f)), (std::vector<std::string>{"aa", "aa", "bb", "bb", "cc", "cc"}))
        << "a word wider than the box breaks inside";
    t->wrap = false;
    EXPECT_FLOAT_EQ(t->GetPreferredHeight(10.0f), 12.0f) << "without wrap only line breaks count";
    t->text = "one\n\nthree";
    EXPECT_FLOAT_EQ(t->GetPreferredHeight(10.0f), 36.0f) << "an empty line still takes its height";
}

TEST_F(TextTest, SizeTagsSetTheSizeOfTheLinesTheyCover)
{
    Text* t = MakeText("<size=20>Title</size>\nbody <b>bold</b>\n<size=30>A\nB</size>\nend");
    // A width of 0 sets no limit, so these lines end only at the line breaks.
    const auto lines = t->Layout(0.0f);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(Shown(lines), (std::vector<std::string>{"Title", "body bold", "A", "B", "end"}));
    const float sizes[] = {20, 10, 30, 30, 10};
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_FLOAT_EQ(lines[i].size, sizes[i]) << lines[i].text;
    // Five characters at size 20 take 10 units each; the tags add no width.
    EXPECT_FLOAT_EQ(lines[0].width, 50.0f);
    EXPECT_FLOAT_EQ(t->GetPreferredHeight(0.0f), 1.2f * (20 + 10 + 30 + 30 + 10));

    t->text = "<size=x>odd</size> <size=5";
    EXPECT_EQ(Shown(t->Layout(0.0f)), (std::vector<std::string>{"<size=x>odd <size=5"}))
        << "malformed tags stay as text; a stray closing tag is dropped";
    t->richText = false;
    t->text = "<size=20>raw";
    EXPECT_EQ(Shown(t->Layout(0.0f)), (std::vector<std::string>{"<size=20>raw"}));
}

TEST_F(TextTest, BestFitDrawsAtTheLargestWholeSizeWhoseLinesFitTheHeight)
{
    // At size s: "aaaa bbbb" is 4.5 s wide on one line, or two lines of 2 s; a line is 1.2 s high.
    Text* t = MakeText("aaaa bbbb", 14);
    EXPECT_EQ(t->FittedFontSize({100, 30}), 14) << "without best fit the font size stands";
    t->resizeTextForBestFit = true;
    // In the first case the line at 22 is 99 wide and 26.4 high and fits; at 23 it is 103.5 wide,
    // wraps, and its two lines need 55.2 of the 30. In the box 10 wide, size 11 leaves one
    // character a line, and eight lines of 13.2 exceed 100.
    struct Case {
        const char* what;
        Vector2 box;
        int min, max, expected;
    } const cases[] = {
        {"one line up to 22, two lines of 23 are too high", {100, 30}, 10, 40, 22},
        {"the height allows two lines", {100, 61}, 10, 40, 25},
        {"nothing fits: the smallest", {100, 5}, 10, 40, 10},
        {"room to spare: the largest", {1000, 1000}, 10, 40, 40},
        {"words broken inside: four lines of two up to 10, eight of one from 11", {10, 100}, 1, 100, 10},
        {"min above max: the min", {100, 30}, 30, 20, 30},
    };
    for (const Case& c : cases) {
        t->resizeTextMinSize = c.min;
        t->resizeTextMaxSize = c.max;
        EXPECT_EQ(t->FittedFontSize(c.box), c.expected) << c.what;
    }
    // The last case left the minimum at 30, which would override the fit expected below.
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = 40;
    EXPECT_FLOAT_EQ(t->GetPreferredHeight(100), 1.2f * 14) << "the preferred height is measured at fontSize";

    // Sizes from tags stay as written; the rest takes the fitted size.
    t->text = "<size=8>small</size>\nbody";
    // The tagged line takes 9.6 of the 40 units, leaving 30.4, and 30.4 / 1.2 = 25.3 goes down to
    // the whole size 25.
    const auto lines = t->LayoutAtSize(100, t->FittedFontSize({100, 40}));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].size, 8);
    EXPECT_FLOAT_EQ(lines[1].size, 25) << "9.6 + 1.2 s <= 40";

    // On a canvas the text fits its own rectangle, and follows it when it changes.
    GameObject* label = GameObject::Create("Fitted", MakeCanvas()->gameObject());
    RectTransform* rt = UiTest::Place(label, {0, 0, 100, 30});
    auto* fitted = label->AddComponent<Text>();
    fitted->text = "aaaa bbbb";
    fitted->resizeTextForBestFit = true;
    EXPECT_EQ(fitted->FittedFontSize(), 22);
    // No frame runs before the next reading, so the fit has to come from the rectangle as it is at
    // the call.
    rt->sizeDelta = {100, 61};
    EXPECT_EQ(fitted->FittedFontSize(), 25);
}

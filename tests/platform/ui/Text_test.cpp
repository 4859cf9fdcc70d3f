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
    const auto lines = t->Layout(0.0f);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(Shown(lines), (std::vector<std::string>{"Title", "body bold", "A", "B", "end"}));
    const float sizes[] = {20, 10, 30, 30, 10};
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_FLOAT_EQ(lines[i].size, sizes[i]) << lines[i].text;
    EXPECT_FLOAT_EQ(lines[0].width, 50.0f);
    EXPECT_FLOAT_EQ(t->GetPreferredHeight(0.0f), 1.2f * (20 + 10 + 30 + 30 + 10));

    t->text = "<size=x>odd</size> <size=5";
    EXPECT_EQ(Shown(t->Layout(0.0f)), (std::vector<std::string>{"<size=x>odd <size=5"}))
        << "malformed tags stay as text; a stray closing tag is dropped";
    t->richText = false;
    t->text = "<size=20>raw";
    EXPECT_EQ(Shown(t->Layout(0.0f)), (std::vector<std::string>{"<size=20>raw"}));
}

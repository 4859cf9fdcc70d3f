#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/engine/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <functional>

namespace {

class InputFieldTest : public UiInputTest {
protected:
    InputFieldTest()
    {
        system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeCanvas();
        // The box covers x 100..300, y 50..90 in bottom-left screen pixels.
        box = MakeImage(canvas->gameObject(), "Box", {100, 50, 200, 40})->gameObject();
        words = Label("Text", "");
        hint = Label("Hint", "Type here");
        field = box->AddComponent<InputField>();
        field->textComponent = Handle<Text>(words);
        field->placeholder = Handle<Graphic>(hint);
        field->SetText("");
    }

    Text* Label(const char* name, const char* value)
    {
        GameObject* o = GameObject::Create(name, box);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        auto* text = o->AddComponent<Text>();
        text->text = value;
        text->fontSize = 20;
        return text;
    }

    // A tap at a point in bottom-left pixels (the screen is 200 high): down, then up a frame later.
    void TapAt(Vector2 at)
    {
        FrameWith([at](InputState& in) {
            in.PointerMove(at.x, 200.0f - at.y);
            in.PointerPress(0);
        });
        FrameWith([](InputState& in) { in.PointerRelease(0); });
    }
    void TapField() { TapAt({200, 70}); }
    void Type(const std::string& text)
    {
        FrameWith([text](InputState& in) { in.TextInput(text); });
    }
    void Key(KeyCode key)
    {
        FrameWith([key](InputState& in) { in.KeyDown(key); });
        FrameWith([key](InputState& in) { in.KeyUp(key); });
    }

    EventSystem* system = nullptr;
    Canvas* canvas = nullptr;
    GameObject* box = nullptr;
    Text* words = nullptr;
    Text* hint = nullptr;
    InputField* field = nullptr;
};

} // namespace

TEST_F(InputFieldTest, ATapGivesItTheKeyboardAndTheWordsAreTypedDeletedAndKept)
{
    Type("lost");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text, "") << "words typed before the tap go nowhere";
    EXPECT_TRUE(hint->enabled());

    TapField();
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(system->currentSelectedGameObject(), box);
    EXPECT_TRUE(engine.input().textInputActive());
    Type("Caf\xc3\xa9 \xf0\x9f\x98\x80");
    EXPECT_EQ(field->text, "Caf\xc3\xa9 \xf0\x9f\x98\x80");
    EXPECT_EQ(words->text, field->text);
    EXPECT_FALSE(hint->enabled()) << "the hint goes once there are words";

    // Backspace takes whole characters: the four bytes of the face, then the blank and the two of é.
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text, "Caf\xc3\xa9 ");
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text, "Caf");

    // While the field has the keyboard the game reads no keys, up to the frame that ends it.
    FrameWith([](InputState& in) { in.KeyDown(KeyCode::T); });
    EXPECT_TRUE(engine.input().GetKeyDown(KeyCode::T));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::T));
    FrameWith([](InputState& in) { in.KeyUp(KeyCode::T); });

    // Return, Escape and a tap elsewhere each end the typing; the words stay.
    struct Ending {
        const char* what;
        std::function<void()> end;
    } const endings[] = {
        {"Return", [this] { FrameWith([](InputState& in) { in.KeyDown(KeyCode::Return); }); }},
        {"Escape", [this] { FrameWith([](InputState& in) { in.KeyDown(KeyCode::Escape); }); }},
        {"a tap elsewhere", [this] { TapAt({20, 150}); }},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.what);
        if (!field->isFocused()) TapField();
        ASSERT_TRUE(field->isFocused());
        e.end();
        EXPECT_FALSE(field->isFocused());
        EXPECT_FALSE(engine.input().textInputActive());
        EXPECT_FALSE(Input::anyKeyDown()) << "the key that ends the typing is the field's";
        EXPECT_EQ(field->text, "Caf");
        FrameWith([](InputState& in) {
            in.KeyUp(KeyCode::Return);
            in.KeyUp(KeyCode::Escape);
        });
    }
    FrameWith([](InputState& in) { in.KeyDown(KeyCode::Escape); });
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "with the field left, keys are the game's again";
}

TEST_F(InputFieldTest, ItKeepsItsLimitAndOnlyTypedTextAndGivesTheKeyboardBackWhenSwitchedOff)
{
    field->characterLimit = 5;
    TapField();
    Type("abcdefgh");
    EXPECT_EQ(field->text, "abcde");
    Key(KeyCode::Backspace);
    Type("\xc3\xa9\xc3\xa9");
    EXPECT_EQ(field->text, "abcd\xc3\xa9") << "the limit counts characters, not bytes";

    // Words from code or content are cleaned the same way, and a tag is shown as words.
    field->SetText("x\ny\x01z\xff<size=90>ok");
    EXPECT_EQ(field->text, "xyz<s");
    EXPECT_EQ(words->text, "xyz<s");
    EXPECT_FALSE(words->richText);

    box->SetActive(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(engine.input().textInputActive()) << "a closed form does not keep the keyboard";
    box->SetActive(true);

    field->interactable = false;
    TapField();
    EXPECT_FALSE(field->isFocused()) << "a field that cannot be used takes no keyboard";
    EXPECT_FALSE(engine.input().textInputActive());
}

TEST_F(InputFieldTest, TheCaretStandsAfterTheLastCharacterAndBlinks)
{
    TapField();
    ASSERT_TRUE(field->CaretVisible());
    // Empty: at the upper left of the text's rectangle, a line high.
    Rect caret = field->CaretCanvasRect();
    EXPECT_FLOAT_EQ(caret.x, 100.0f);
    EXPECT_FLOAT_EQ(caret.yMax(), 90.0f);
    EXPECT_FLOAT_EQ(caret.height, 24.0f);
    EXPECT_FLOAT_EQ(caret.width, 2.0f);
    Type("abc");
    caret = field->CaretCanvasRect();
    EXPECT_FLOAT_EQ(caret.x, 130.0f) << "three characters of 10 units";
    // It hides in the second half second after the last change, and shows again after a key.
    const double typed = engine.time().unscaledTime;
    while (engine.time().unscaledTime < typed + 0.6) engine.Frame(0.1f);
    EXPECT_FALSE(field->CaretVisible());
    Type("d");
    EXPECT_TRUE(field->CaretVisible());
    FrameWith([](InputState& in) { in.KeyDown(KeyCode::Escape); });
    EXPECT_FALSE(field->CaretVisible()) << "no caret without the keyboard";
}

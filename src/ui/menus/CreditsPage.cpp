#include "ui/menus/CreditsPage.h"

#include "core/fade/FadeTool.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/level/InterfaceFadeTargets.h"

#include <array>
#include <fstream>

HUSH_REGISTER_COMPONENT(CreditsPage);
HUSH_REGISTER_COMPONENT(CreditsText);
HUSH_REGISTER_COMPONENT(CreditsImage);
HUSH_REGISTER_COMPONENT(CreditsComponent);

using Edge = RectTransform::Edge;

namespace {

constexpr const char* kFilter = "Credits";

// Anchors at opposite corners with a zero size delta make the rectangle follow its parent's size
// exactly.
RectTransform* Stretched(GameObject* object)
{
    RectTransform* rect = object->GetComponent<RectTransform>();
    if (!rect) rect = object->AddComponent<RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->anchoredPosition = {};
    rect->sizeDelta = {};
    return rect;
}

// The pixel size of a PNG from its header; (1, 1) when it cannot be read.
std::array<float, 2> SpritePixels(const SpriteAsset& sprite)
{
    std::ifstream in(sprite.fullPath(), std::ios::binary);
    unsigned char header[24] = {};
    // A PNG starts with an 8-byte signature and an 8-byte chunk header, then width and height, so
    // 24 bytes are enough. A missing or shorter file counts as 1 by 1, which gives a square image.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {1.0f, 1.0f};
    // PNG numbers are stored high byte first: the bytes 0, 0, 2, 0 give 512.
    auto word = [&](int at) {
        return static_cast<float>((header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]);
    };
    const float w = word(16), h = word(20);
    // Keeps the height above zero, because SetupImage divides by it.
    return w > 0.0f && h > 0.0f ? std::array<float, 2>{w, h} : std::array<float, 2>{1.0f, 1.0f};
}

} // namespace

// ---- text ----

void CreditsText::SetupPage(const FontAsset& font)
{
    // Existing components are reused here and below, so a second call adds no duplicates.
    Text* element = GetComponent<Text>();
    if (!element) element = gameObject()->AddComponent<Text>();
    element->alignment = TextAnchor::MiddleCenter;
    element->font = font;
    element->wrap = true;
    Stretched(gameObject());
    if (!GetComponent<TextFadeTarget>()) gameObject()->AddComponent<TextFadeTarget>();
    if (!GetComponent<FadeTool>()) gameObject()->AddComponent<FadeTool>();
    text_ = element;
}

void CreditsText::AddTextLine(const std::string& line, int fontSize, int lineNumber)
{
    if (lineNumber < 1) {
        Debug::LogWarning("Wrong line number " + std::to_string(lineNumber) + " text " + line);
        return;
    }
    const size_t at = static_cast<size_t>(lineNumber - 1);
    // Replacing a line with the same text is not logged, though its font size may still change.
    if (at < textLines.size() && textLines[at] && textLines[at]->text != line)
        Console::Log(kFilter, "OverWriting text: " + textLines[at]->text + " with " + line + " page: " + gameObject()->name());
    if (textLines.size() <= at) textLines.resize(at + 1);
    textLines[at] = TextLine{line, fontSize, ""};
}

void CreditsText::CreateTextFromLines(bool imageBeforeText)
{
    std::string joined;
    for (size_t i = imageBeforeText ? 1 : 0; i < textLines.size(); ++i) {
        if (!textLines[i]) {
            // A gap in the numbering shows up in the credits as visible text instead of closing up
            // silently.
            joined += "Missing Text\n";
            continue;
        }
        TextLine& line = *textLines[i];
        // The size tag gives each line its own font size: "Art" at 46 becomes <size=46>Art</size>.
        // An empty line gets a space, so its tag still encloses a character.
        line.textLine = "<size=" + std::to_string(line.fontSize) + ">" + (line.text.empty() ? " " : line.text) + "</size>";
        joined += line.textLine;
        if (i + 1 < textLines.size()) joined += "\n";
    }
    Text* element = text_.Get();
    if (!element) element = GetComponent<Text>();
    if (!element) return;
    element->text = joined;
    try {
        // The text wraps, so its height depends on the width it is measured for. The canvas width
        // is used here, not the text's own rectangle.
        height = element->GetPreferredHeight(RectTransform::CanvasRectOf(*gameObject()).width);
    } catch (const std::exception& e) {
        Console::LogError(kFilter, "CreditsText height not measured: " + std::string(e.what()));
        // With no height, the page is still laid out, as if the text took no room.
        height = 0.0f;
    }
    if (RectTransform* rect = GetComponent<RectTransform>()) rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}

// ---- image ----

void CreditsImage::SetupImage(const SpriteAsset& sprite, float height)
{
    Image* picture = GetComponent<Image>();
    if (!picture) picture = gameObject()->AddComponent<Image>();
    picture->sprite = sprite;
    picture->raycastTarget = false;
    RectTransform* rect = ImageRT();
    const auto [w, h] = SpritePixels(sprite);
    // Keeps the sprite's proportions: 400 by 200 pixels at height 100 gives a width of 200.
    rect->sizeDelta = {w * height / h, height};
    if (!GetComponent<ImageFadeTarget>()) gameObject()->AddComponent<ImageFadeTarget>();
    if (!GetComponent<FadeTool>()) gameObject()->AddComponent<FadeTool>();
    Console::Log(kFilter, "ImageRT size delta (" + std::to_string(rect->sizeDelta.x) + ", " + std::to_string(rect->sizeDelta.y) + ")");
}

// The rectangle is looked up once and kept; if the handle no longer resolves, it is found or added
// again.
RectTransform* CreditsImage::ImageRT()
{
    if (RectTransform* live = imageRT_.Get()) return live;
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) rect = gameObject()->AddComponent<RectTransform>();
    imageRT_ = rect;
    return rect;
}

float CreditsImage::GetHeight() { return ImageRT()->rect().height; }

// ---- page ----

void CreditsPage::Awake()
{
    image = gameObject()->GetComponentInChildren<CreditsImage>(false);
    text = gameObject()->GetComponentInChildren<CreditsText>(false);
}

void CreditsPage::SetupText(const FontAsset& font)
{
    // The child is named after pageNumber, so the number must be set before this call.
    GameObject* child = GameObject::Create("Text_" + std::to_string(pageNumber), gameObject());
    CreditsText* block = child->AddComponent<CreditsText>();
    text = block;
    block->SetupPage(font);
}

void CreditsPage::AddTextLine(const std::string& textLine, int fontSize, int lineNumber)
{
    if (CreditsText* block = text.Get()) block->AddTextLine(textLine, fontSize, lineNumber);
}

void CreditsPage::AddImage(const SpriteAsset& sprite, float height)
{
    if (sprite.empty()) return;
    GameObject* child = GameObject::Create(sprite.name(), gameObject());
    CreditsImage* picture = child->AddComponent<CreditsImage>();
    image = picture;
    picture->SetupImage(sprite, height);
}

void CreditsPage::SetupPage()
{
    float total = 0.0f;
    CreditsImage* picture = image.Get();
    CreditsText* block = text.Get();
    if (picture) total += picture->GetHeight();
    if (block) {
        // Must run before GetHeight, which returns the height measured here.
        block->CreateTextFromLines(picture != nullptr);
        total += block->GetHeight();
    }
    // An image of 100 and a text of 240 make a page of 340, so the two parts meet without
    // overlapping.
    if (RectTransform* rect = GetComponent<RectTransform>()) rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, total);
    if (picture) picture->ImageRT()->SetInsetAndSizeFromParentEdge(Edge::Top, 0.0f, picture->GetHeight());
    // The text is anchored to both page edges, so resizing the page stretches it too. The measured
    // height is therefore applied again here.
    if (block)
        if (RectTransform* rect = block->GetComponent<RectTransform>())
            rect->SetInsetAndSizeFromParentEdge(Edge::Bottom, 0.0f, block->GetHeight());
}

void CreditsPage::Describe(FieldTable<CreditsPage>& t)
{
    t.Field("pageNumber", &CreditsPage::pageNumber);
    t.Field("image", &CreditsPage::image);
    t.Field("text", &CreditsPage::text);
}

#pragma once

// One page of the credits: an optional image at its top (CreditsImage) and a block of text lines
// (CreditsText), each line in its own font size. The credits manager builds the pages from its
// table; a timeline fades their parts in and out. CreditsComponent is an empty marker. All live
// with their scene objects.

#include "platform/base/Handle.h"
#include "platform/content/AssetRef.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <optional>
#include <string>
#include <vector>

class RectTransform;
class Text;

class CreditsText : public Behaviour {
public:
    struct TextLine {
        std::string text;
        int fontSize = 0;
        std::string textLine; // the built line
    };

    float height = 0.0f;
    // Line n at position n - 1; positions without a line hold none.
    std::vector<std::optional<TextLine>> textLines;

    // A centred, wrapping text element stretched over the parent, with a fade tool.
    void SetupPage(const FontAsset& font);
    // Line numbers start at 1; a later line of the same number replaces the earlier one (logged).
    void AddTextLine(const std::string& text, int fontSize, int lineNumber);
    // Joins the lines (from line 2 when an image takes line 1's place) and measures the height.
    void CreateTextFromLines(bool imageBeforeText);
    float GetHeight() const { return height; }
    Text* Element() const { return text_.Get(); }

    static void Describe(FieldTable<CreditsText>&) {}

private:
    Handle<Text> text_;
};

class CreditsImage : public Behaviour {
public:
    // An image of the sprite, height high and as wide as the sprite's aspect gives, with a fade tool.
    void SetupImage(const SpriteAsset& sprite, float height);
    float GetHeight();
    RectTransform* ImageRT();

    static void Describe(FieldTable<CreditsImage>&) {}

private:
    Handle<RectTransform> imageRT_;
};

class CreditsPage : public Behaviour {
public:
    int pageNumber = 0;
    Handle<CreditsImage> image;
    Handle<CreditsText> text;

    // Finds its image and text among its active descendants.
    void Awake() override;
    bool HasText() const { return static_cast<bool>(text); }
    void SetupText(const FontAsset& font);
    void AddTextLine(const std::string& textLine, int fontSize, int lineNumber);
    void AddImage(const SpriteAsset& sprite, float height);
    // The image at the top, the text block at the bottom, the page as high as both.
    void SetupPage();

    static void Describe(FieldTable<CreditsPage>& t);
};

class CreditsComponent : public Behaviour {
public:
    static void Describe(FieldTable<CreditsComponent>&) {}
};

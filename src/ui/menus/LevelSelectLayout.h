#pragma once

// The three looks that the level select's layers and snap scrollers animate between, and the play
// options a level can be started with. A layout is a plain value: the scale of the buttons out of
// focus, the scale of the focused one and whether the texts (and the buttons' images) show.
// Normal is a layer's resting look, ZoomOut the look it leaves towards, ZoomIn the look it comes
// from when it opens on top of another.

#include <string>

enum class LevelSelectPlayOptions { Play = 0, Continue = 1, Restart = 2 };

// "Play", "Continue", "Restart".
std::string PlayOptionsName(LevelSelectPlayOptions option);

class LevelSelectLayout {
public:
    enum class Type { ZoomIn = 0, ZoomOut = 1, Normal = 2, numLayouts = 3 };

    Type layoutType = Type::ZoomIn;
    float buttonScale = 1.0f;
    float buttonFocusScale = 1.0f;
    bool fadeIn = true;

    LevelSelectLayout() = default;
    LevelSelectLayout(Type type, float scale, float focusScale, bool showTexts)
        : layoutType(type), buttonScale(scale), buttonFocusScale(focusScale), fadeIn(showTexts)
    {
    }

    // "type: Normal, fadeIn: True, buttonSize: 1, buttonSizeFocus: 1.3".
    std::string ToString() const;
};

// "ZoomIn", "ZoomOut", "Normal", "numLayouts".
std::string LayoutTypeName(LevelSelectLayout::Type type);

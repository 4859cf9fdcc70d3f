#pragma once

// The common base of the level select's two layers (the level layer and the play layer): the table
// of the three layouts built from the level select's shared settings, and the level select manager
// above it. A layer moves between states through StartAndChooseTransition, which each layer
// answers with its own instant layout and animation. Lives with the menu scene.

#include "platform/base/Handle.h"
#include "platform/scene/Component.h"
#include "ui/menus/LevelSelectLayout.h"
#include "ui/menus/LevelSelectTransition.h"

#include <array>
#include <functional>
#include <optional>

class LevelSelectManager;

class LevelSelectLayer : public Behaviour {
public:
    using PlayOptions = LevelSelectPlayOptions;
    using Callback = std::function<void()>;

    void Start() override { OnStart(); }

    virtual void OnStart() {}
    // The layer's move for a change from fromState to toState over duration; done runs when its
    // last fade is complete (never when the layer has nothing to do for that pair).
    virtual void StartAndChooseTransition(LevelSelectState fromState, LevelSelectState toState, float duration,
                                          Callback done) = 0;

    // The layout of that type from the shared settings (the defaults without them); a default
    // layout for a type outside the three.
    LevelSelectLayout LayoutFromType(LevelSelectLayout::Type type);

protected:
    const std::array<LevelSelectLayout, 3>& Layouts();
    ::LevelSelectManager* LevelSelectManager();

private:
    std::optional<std::array<LevelSelectLayout, 3>> _layouts;
    Handle<::LevelSelectManager> _mainMenuManager;
};

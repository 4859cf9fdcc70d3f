#pragma once

// The level select's states and the move under way between them. Level and Play are its two
// layers, Game means the menu is leaving for a level, Display marks the out-fade towards the
// settings menu and towards the exit overlay; Exit is never entered; None is the state before the
// first layer opens. The transition holds the state being faded out of and the one being faded
// into; (None, None) is the idle pair, and every move the player starts is refused unless the
// pair is idle. A plain value owned by the level select manager.

#include <string>

enum class LevelSelectState { Level = 0, Play = 1, Game = 2, Display = 3, Exit = 4, None = 5 };

// "Level", "Play", ...
std::string LevelSelectStateName(LevelSelectState state);

class LevelSelectTransition {
public:
    LevelSelectState OutFrom = LevelSelectState::None;
    LevelSelectState InTo = LevelSelectState::None;

    void Reset() { OutFrom = InTo = LevelSelectState::None; }
    void ChangeOut(LevelSelectState state)
    {
        if (OutFrom != state) OutFrom = state;
    }
    void ChangeIn(LevelSelectState state)
    {
        if (InTo != state) InTo = state;
    }
    bool IsInProgress() const { return OutFrom != LevelSelectState::None || InTo != LevelSelectState::None; }
    bool FadeOutInProgress() const { return OutFrom != LevelSelectState::None; }
    bool FadeInInProgress() const { return InTo != LevelSelectState::None; }
    LevelSelectState StateOut() const { return OutFrom; }
    LevelSelectState StateIn() const { return InTo; }

    // "LevelSelectTransition Fade in to <InTo> fade out from <OutFrom>".
    std::string ToString() const;
};

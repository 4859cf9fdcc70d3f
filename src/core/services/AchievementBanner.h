#pragma once

// What the achievement back ends ask of the in-level banner that announces an unlock (the level
// interface's achievement toast implements it and hands itself over at its start).

struct Achievement;

class IAchievementBanner {
public:
    virtual ~IAchievementBanner() = default;
    // Shows the achievement for a while, then hides again.
    virtual void DisplayAchievement(const Achievement& achievement) = 0;
};

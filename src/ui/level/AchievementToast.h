#pragma once

// The in-level banner on which the achievement manager announces unlocks; the level interface
// hands it over at its start. DisplayAchievement switches its object on with the achievement's
// title and description and switches it off again after displayDuration seconds. Lives with its
// level scene.

#include "core/services/AchievementBanner.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class Image;
class Text;

class AchievementToast : public Behaviour, public IAchievementBanner {
public:
    Handle<Image> achievementImage;
    Handle<Text> achievementTitle;
    Handle<Text> achievementDescription;
    float displayDuration = 3.0f;

    void DisplayAchievement(const Achievement& achievement) override;

    static void Describe(FieldTable<AchievementToast>& t);

private:
    Routine HideAfter(float seconds);
    RoutineHandle hide_;
};

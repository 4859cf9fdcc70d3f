#pragma once

// A field of the feedback form that adds the game's state to every report: the current level's
// object, its current scene, the inventory's objects and the device model, under its own section.
// Sits on the form's object (or below it); lives with its scene.

#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"
#include "ui/level/FeedbackForm.h"

#include <string>

class FeedBackInfoCollector : public Behaviour, public IFeedbackFormField {
public:
    std::string sectionTitle = "Game state";
    int sortOrder = 0;

    void FormSubmitted(FeedbackReport& report) override;

    static void Describe(FieldTable<FeedBackInfoCollector>& t);
};

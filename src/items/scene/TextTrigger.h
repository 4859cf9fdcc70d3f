#pragma once

// A trigger that shows a line in the dialogue box when she steps on it (the dialogue text of an
// action text of the text tables, with the speaker's head and the Cancel button). A world tap
// while she stands on it hides the line. A one-time text is removed when she leaves its tiles.
// Lives with its object.

#include "items/scene/TriggerScript.h"
#include "platform/content/AssetRef.h"

#include <string>

class TextTrigger : public TriggerScript {
public:
    // The tag of an action text in the text tables.
    std::string textTag = "Empty";
    bool showOneTime = true;
    SpriteAsset dialoghead;
    // Looked up at start.
    std::string dialogText;

    // Looks up dialogText.
    void Start() override;
    void McIsStopped() override { ShowText(); }
    void StartTrigger() override;
    void PrepareForRestart() override;
    void TapOnLayer() override;

    static void Describe(FieldTable<TextTrigger>& t);

private:
    void ShowText();
};

#pragma once

// The record of one marked scene object (a save-finder marker's object): its own active flag, its
// local transform, its sprite colour and the play state of its timeline and tween. Kept in the
// layer records, the NPC records and the level root. The object's owner fills it (UpdateData) and
// applies it (InsertData); the transform and colour records are also used by the NPC record. Plain
// records that never keep a reference to the object.

#include <string>
#include <vector>

class SaveDataTransform {
public:
    std::string savedName;
    // Local position, Euler angles in degrees and scale, each x, y, z.
    std::vector<float> position;
    std::vector<float> rotation;
    std::vector<float> scale;

    template <class V>
    void Visit(V& v)
    {
        v("savedName", savedName);
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
    }
};

class SaveDataSpriteColor {
public:
    std::string savedName;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    template <class V>
    void Visit(V& v)
    {
        v("savedName", savedName);
        v("r", r);
        v("g", g);
        v("b", b);
        v("a", a);
    }
};

class SaveDataOnGameObject {
public:
    std::string nameOfSavedObject;
    // The object's own flag; false for a one-shot sound that has played.
    bool isActive = false;
    // Default (no name) when the transform is not to be kept.
    SaveDataTransform savedTransform;
    // Default (no name) when the object has no sprite.
    SaveDataSpriteColor sc;
    // Memory only: the object's timeline was playing, at that time.
    bool timelineIsPlaying = false;
    float timelinePlayTime = 0.0f;
    bool isTweening = false;
    // isTweening was taken from a live tween.
    bool tweenDataValid = false;

    template <class V>
    void Visit(V& v)
    {
        v("nameOfSavedObject", nameOfSavedObject);
        v("isActive", isActive);
        v("savedTransform", savedTransform);
        v("sc", sc);
        v("isTweening", isTweening);
        v("tweenDataValid", tweenDataValid);
    }
};

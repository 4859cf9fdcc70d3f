#pragma once

// The activity animation of the loading screen: what MobileLoadScreen needs of it is play, pause
// and whether it plays. ILoadingActivity is implemented by timeline players and by
// LoadingActivitySpinner, a small component that turns its object while it plays (programmer art
// for a "still working" sign). Lives with the loading scene.

#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class ILoadingActivity {
public:
    virtual ~ILoadingActivity() = default;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual bool IsPlaying() const = 0;
};

class LoadingActivitySpinner : public Behaviour, public ILoadingActivity {
public:
    float degreesPerSecond = -180.0f;

    // Starts turning; switches its object on when it is off.
    void Play() override;
    void Pause() override { playing_ = false; }
    bool IsPlaying() const override { return playing_; }
    void Update() override;

    static void Describe(FieldTable<LoadingActivitySpinner>& t);

private:
    bool playing_ = false;
};

#pragma once

// The frame-rate meter: one instance per engine that counts frames and unscaled time since its
// last reset, keeps a histogram of the frames' rates in buckets of 10 fps and, every refreshTime,
// shows a running average on the debug overlay under "FPS". The heroine's walking state divides
// by its mean, so before its first measured frame it reports a nominal 60; a frame of no time (or
// less) is not counted, nor is any frame while the time scale is 0. Lives as long as its object; a
// meter made on demand survives scene changes.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

#include <map>
#include <string>

class FpsMeter : public Component {
public:
    static constexpr float kNominalFps = 60.0f;

    int frames = 0;
    float timeAccumelated = 0.0f;
    // Bucket key (the frame's rate / 10, rounded half to even) -> frames.
    std::map<int, int> statistics;
    float fpsRunningAvg = 0.0f;
    float refreshTime = 0.5f;
    float timeUntilRefresh = 0.0f;

    // The engine's kept meter; else the first in the loaded scenes; else a new one on "_FpsMeter", which
    // survives scene changes.
    static FpsMeter* GetInstance();

    // Becomes the instance and resets.
    void Start() override;
    // Counts the frame (see the class comment).
    void Update() override;

    // Counts, time and histogram emptied.
    void Reset();
    // frames / timeAccumelated; 60 while no time has been measured.
    float GetFPS() const;
    // The running average takes a tenth of the mean; the overlay shows it with two decimals.
    void RefreshOSD();
    // The histogram as text, logged.
    std::string ShowStatistics();
    // A frame of dt unscaled seconds.
    void CountFrame(float dt);
    // The bucket of a frame of dt seconds.
    static int BucketKey(float dt);

    static void Describe(FieldTable<FpsMeter>& t);
};

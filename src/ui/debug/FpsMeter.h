#pragma once

// The frame-rate meter: one instance per engine that counts frames and unscaled time since its
// last reset and gives their mean. The heroine's walking state divides by it, so before its first
// measured frame it reports a nominal 60. The running average, histogram and overlay of the debug
// probes are not built yet. Lives as long as its object; a meter made on demand survives scene
// changes.

#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"
#include "platform/scene/Component.h"

class FpsMeter : public Component {
public:
    static constexpr float kNominalFps = 60.0f;

    int frames = 0;
    float timeAccumelated = 0.0f;
    float refreshTime = 0.5f;
    // The engine's kept meter; else the first in the loaded scenes; else a new one on "_FpsMeter", which
    // survives scene changes.
    static FpsMeter* GetInstance();

    // Becomes the instance and resets.
    void Start() override;
    // Counts the frame unless the time scale is 0.
    void Update() override;

    void Reset();
    // frames / timeAccumelated; 60 while no time has been measured.
    float GetFPS() const;

    static void Describe(FieldTable<FpsMeter>& t);
};

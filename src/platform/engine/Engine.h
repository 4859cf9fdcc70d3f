#pragma once

// One running game: the scene runtime (scenes and their objects, time, routines, phases) plus the
// frame loop, input, the screen, the random source and the services store. Exactly one engine is
// current at a time (tests make a fresh one per case); the static facades (Time, Random, Input,
// Screen, SceneManager, ...) reach it through Engine::Current(). It sits on top of the platform:
// the folders below know only the SceneRuntime it installs.
//
// A frame runs these phases, in order (docs/engine.md):
//   input -> trigger contacts -> Start (for newly active components) and Update -> routines ->
//   timelines -> LateUpdate -> camera brain -> render -> debug drawing -> end of frame
//   (end-of-frame routines, deferred destroys, then scene loads and unloads asked for in the frame).
// Subsystems hook into the phases that are not the engine's own with AddPhaseHook.

#include "platform/base/Event.h"
#include "platform/base/RandomSource.h"
#include "platform/device/ScreenState.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ServiceStore.h"
#include "platform/engine/Time.h"
#include "platform/input/InputState.h"
#include "platform/scene/SceneRuntime.h"

#include <cstdint>
#include <vector>

class GameObject;
class Object;
class RenderBackend;

class Engine : public SceneRuntime {
public:
    struct Options {
        bool fixedStep = true;         // headless and tests
        float step = 1.0f / 60.0f;     // seconds per frame with a fixed step
        std::uint32_t seed = 1;
    };

    Engine();
    explicit Engine(const Options& options);
    ~Engine() override;

    static Engine* Current();

    // Runs one frame. With a variable step, realDelta is the measured time since the last frame.
    void Frame(float realDelta = 0.0f);
    void RunFrames(int count);

    RandomSource& random() { return random_; }
    InputState& input() override { return input_; }
    ScreenState& screen() override { return screen_; }
    const Options& options() const { return options_; }
    void SetStep(float step) { options_.step = step; }

    // The game's process-wide instances, owned by this engine (see ServiceStore). They outlive
    // every scene: the engine ends them, newest first, after the last scene has unloaded.
    ServiceStore& services() { return services_; }

    // Application notices, forwarded to every active, enabled component of every loaded scene.
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyQuit();
    // The platform's low-memory notice (the window's low-memory event, or the script's lowmemory).
    Event<> lowMemory;

    // What ReleaseUnusedAssets let go of.
    struct ReleasedAssets {
        int textures = 0;
        int clips = 0;
        int skeletons = 0;
        int timelines = 0;
    };
    // Lets go of the cached assets no loaded object uses: the textures of images no sprite or
    // interface image (active or not) shows, and the sound clips, skeleton data and timelines
    // that nothing but their cache holds. Each is read again from its file when next wanted.
    ReleasedAssets ReleaseUnusedAssets();
    // One thing under a screen point: an interface graphic (distance 0), or an object whose
    // active collider holds the point's world point, at its depth from the main camera.
    struct PointHit {
        GameObject* object = nullptr;
        float distance = 0.0f;
        bool onInterface = false;
    };
    // Everything under a screen point (pixels, bottom-left origin): the interface's raycast
    // targets topmost first, then the world's colliders nearest first (none without a main camera).
    std::vector<PointHit> HitsAt(Vector2 screenPoint);

    // The back end whose loaded images ReleaseUnusedAssets may let go of; the app sets it for its
    // run and clears it before the back end goes (null: no textures are let go).
    void SetImageBackend(RenderBackend* backend) { imageBackend_ = backend; }

private:
    Options options_;
    RandomSource random_;
    InputState input_;
    ScreenState screen_;
    ServiceStore services_;
    Engine* previous_ = nullptr;
    RenderBackend* imageBackend_ = nullptr;
};

// Engine-wide operations on objects, as the game calls them.
void Destroy(Object* object);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);

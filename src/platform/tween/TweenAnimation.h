#pragma once

// A tween authored on an object: over duration seconds of game time (after a delay) it moves the
// object (world or local position), scales it, fades its picture's alpha or changes its picture's
// colour, along an ease curve; it can loop, restarting or swinging back (yoyo). The picture is the
// object's sprite or interface graphic. Tweens are played and completed by id across the loaded
// scenes (TweenAnimation::PlayById, CompleteById, RewindById) or one by one; a tween made in code
// takes a completion callback. It starts from the object's value when it plays. Lives with its
// object; advanced in its Update.

#include "platform/content/FieldTable.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <functional>
#include <string>

class TweenAnimation : public Behaviour {
public:
    enum class Kind { Move = 0, LocalMove = 1, Scale = 2, Fade = 3, Color = 4 };
    enum class Ease { Linear = 0, InQuad = 1, OutQuad = 2, InOutQuad = 3, InOutSine = 4, OutBack = 5 };
    enum class LoopType { Restart = 0, Yoyo = 1 };

    std::string id;
    Kind kind = Kind::Move;
    // The end value: position or scale (Move, LocalMove, Scale), alpha (Fade), colour (Color).
    Vector3 to;
    float toAlpha = 1.0f;
    ::Color toColor = ::Color::white();
    // to is added to the start value (Move, LocalMove, Scale).
    bool relative = false;
    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    // Runs after the first; -1 forever.
    int loops = 0;
    LoopType loopType = LoopType::Restart;
    bool autoPlay = false;

    // Plays from the current value when the object starts, with autoPlay.
    void Start() override;
    void Update() override;

    // (Re)starts from the object's current value; onComplete runs once at the natural end (not on
    // Complete or Rewind). A tween that loops forever never ends.
    void Play(std::function<void()> onComplete = {});
    // Jumps to the end value and stops, without the callback.
    void Complete();
    // Back to the value it started from, stopped, without the callback.
    void Rewind();
    void Pause() { playing_ = false; }
    bool IsPlaying() const { return playing_; }

    // Every tween with the id on an active object of the loaded scenes (PlayById leaves a playing
    // one running); returns how many.
    static int PlayById(const std::string& tweenId);
    static int CompleteById(const std::string& tweenId);
    static int RewindById(const std::string& tweenId);
    // Restarts the tweens on one object with that id (every tween on it for an empty id).
    static int RestartOn(GameObject* object, const std::string& tweenId = "");

    // The eased share of the way at t in [0, 1].
    static float Evaluate(Ease ease, float t);

    static void Describe(FieldTable<TweenAnimation>& t);

private:
    struct Value {
        Vector3 vector;
        ::Color color = ::Color::white();
    };
    Value Read() const;
    void Write(const Value& value);
    Value EndValue() const;
    void Apply(float share);

    Value from_;
    Value end_;
    float time_ = 0.0f;
    int loopsDone_ = 0;
    bool playing_ = false;
    // Played since the last rewind: a rewind goes back to where that run began, also once it ended.
    bool ran_ = false;
    bool started_ = false;
    std::function<void()> onComplete_;
};

#pragma once

// One reach or look kind of the heroine as a blend of authored animations. Each input is an
// animation drawn for a point of a small blend plane in front of her (x 0..1 forward, y -1..1 from
// low to high). A target point is mapped onto that plane; in each of the four quadrants around it
// the nearest input is chosen, the chosen ones are weighted by inverse distance, equal animations
// are merged, and the result plays on tracks 0..n of her animated skeleton, the heaviest on track 0
// at full weight and the others over it at their weights. A component on her "Skeleton" object
// beside the AnimationBlendTreeManager that starts it; lives with that object.

#include "characters/skeleton/MC_SkeletonController.h"
#include "platform/content/FieldTable.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/skeleton/AnimationReference.h"

#include <memory>
#include <string>
#include <vector>

class AnimationState;
class TrackEntry;

class AnimationBlendTree : public Behaviour {
public:
    // Where an input lies relative to the goal: TopLeft is at or left of it and at or above it.
    enum class Corner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3, Number = 4 };

    // An authored input: an animation and its point on the blend plane.
    struct BlendInputData {
        AnimationReference animation;
        float x = 0.0f;
        float y = 0.0f;
        static void Describe(FieldTable<BlendInputData>& t);
    };

    // One corner's choice; an empty animation name means none.
    struct BlendOutputData {
        Corner corner = Corner::TopLeft;
        AnimationReference animation;
        float weight = 0.0f;
        float dist = 100.0f;
        float inverseDist = 0.0f;

        bool HasAnimation() const { return !animation.name().empty(); }
        // No animation, weight 0, distance 100; inverseDist is kept.
        void Reset();
        // "<corner> anim <name> w <weight>", or "<corner> no animation".
        std::string GetString() const;
    };

    static constexpr float maxDist = 100.0f;

    // Authored.
    MC_Animation animType = MC_Animation::NumOfAnimation;
    std::vector<BlendInputData> inputData;
    // The four corner outputs, TopLeft, TopRight, BottomLeft, BottomRight (made at creation).
    std::vector<BlendOutputData> outputData;
    // After a calculation: the shortest duration among the chosen animations.
    float duration = 0.0f;
    // The last goal on the blend plane.
    Vector2 blendGoal;
    // The chosen outputs, heaviest first; equal weights keep corner order.
    std::vector<BlendOutputData> sortedOutput;

    AnimationBlendTree();
    // Appends the four corner outputs.
    void Awake() override;

    // Maps a world point onto the blend plane (0.75 forward of this object in her facing, 1.25
    // above and below a point 1.25 above her feet; behind her is x 0) and calculates for it.
    void CalculateWeightsFromTouchPoint(Vector3 touchPoint);
    // The corner choice, weights, merges and sorting for a blend-plane point. A failure while the
    // inputs are matched (an output list shorter than four) is logged and raised again with its
    // context.
    void CalculateWeights(Vector2 newBlendGoal);
    // Plays the last calculation on tracks 0..n; returns duration.
    float StartBlendAnimation();
    void StartAnimations();
    // The entry in that slot of the animation state's track list; none past its end.
    std::shared_ptr<TrackEntry> GetTrack(int trackNumber);
    bool ContainsAnimation(const AnimationReference& animation) const;
    // Empties (mix 0) the num tracks this tree played last above the ones a new blend keeps: tracks
    // playedTracks - num .. playedTracks - 1, never track 0.
    void CleanUpLastTracks(int num);
    // The number of tracks the last StartAnimations played (0 before the first).
    int PlayedTracks() const { return playedTracks_; }
    // "point <goal>duration <duration>\n" and a line per output with an animation.
    std::string GetString() const;
    // Empties every track with that mix duration (logged).
    void FadeAllTracks(float fadeTime);

    static void Describe(FieldTable<AnimationBlendTree>& t);

private:
    AnimationState* State();
    void MatchInputs(Vector2 goal);
    std::string OutputsText() const;

    int playedTracks_ = 0;
};

std::string AnimationBlendTreeCornerName(AnimationBlendTree::Corner corner);

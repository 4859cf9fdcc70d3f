/*
 * Turns a touch point into a weighted mix of up to four animations and plays them on stacked
 * tracks. The point is mapped onto a blend plane, the nearest authored input in each quadrant
 * around it is picked, and the inverse distances become weights. Repeats are merged and the rest
 * sorted by falling weight. Awake must have filled the four corner slots in outputData before
 * weights are calculated, and starting a blend plays whatever sortedOutput holds from the last
 * calculation.
 */
#include "characters/skeleton/AnimationBlendTree.h"

#include "characters/MC_Script.h"
#include "platform/base/GameError.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

HUSH_REGISTER_COMPONENT(AnimationBlendTree);
HUSH_REGISTER_ENUM(AnimationBlendTree::Corner, {{"TopLeft", AnimationBlendTree::Corner::TopLeft},
                                                {"TopRight", AnimationBlendTree::Corner::TopRight},
                                                {"BottomLeft", AnimationBlendTree::Corner::BottomLeft},
                                                {"BottomRight", AnimationBlendTree::Corner::BottomRight},
                                                {"Number", AnimationBlendTree::Corner::Number}});

namespace {

// The blend plane: forward reach and the height span around its centre, 1.25 above her feet.
constexpr float kPlaneWidth = 0.75f;
constexpr float kPlaneHalfHeight = 1.25f;
constexpr float kPlaneCentreY = 1.25f;
// The fade of an upper track once its animation ends.
constexpr float kUpperTrackFadeOut = 0.2f;
constexpr const char* kIdleAfterBlend = "Solenne_Idle";

std::string Number(float f)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
    return text;
}

std::string PointText(Vector2 v) { return "(" + Number(v.x) + ", " + Number(v.y) + ")"; }

// The borders belong to both sides: an input with the goal's x or y lies in two corners, and one
// exactly on the goal lies in all four. CalculateWeights removes the repeats this causes.
bool InCorner(AnimationBlendTree::Corner corner, Vector2 input, Vector2 goal)
{
    switch (corner) {
    case AnimationBlendTree::Corner::TopLeft: return input.x <= goal.x && input.y >= goal.y;
    case AnimationBlendTree::Corner::TopRight: return input.x >= goal.x && input.y >= goal.y;
    case AnimationBlendTree::Corner::BottomLeft: return input.x <= goal.x && input.y <= goal.y;
    case AnimationBlendTree::Corner::BottomRight: return input.x >= goal.x && input.y <= goal.y;
    case AnimationBlendTree::Corner::Number: break;
    }
    return false;
}

} // namespace

std::string AnimationBlendTreeCornerName(AnimationBlendTree::Corner corner) { return EnumToString(corner); }

void AnimationBlendTree::BlendInputData::Describe(FieldTable<BlendInputData>& t)
{
    t.Field("animation", &BlendInputData::animation);
    t.Field("x", &BlendInputData::x);
    t.Field("y", &BlendInputData::y);
}

void AnimationBlendTree::BlendOutputData::Reset()
{
    animation = AnimationReference();
    weight = 0.0f;
    // maxDist marks a corner as empty. MatchInputs accepts only smaller distances, so an input
    // that far away or further is never picked.
    dist = maxDist;
}

std::string AnimationBlendTree::BlendOutputData::GetString() const
{
    if (!HasAnimation()) return AnimationBlendTreeCornerName(corner) + " no animation";
    return AnimationBlendTreeCornerName(corner) + " anim " + animation.name() + " w " + Number(weight);
}

AnimationBlendTree::AnimationBlendTree() { outputData.reserve(4); }

void AnimationBlendTree::Awake()
{
    // The order matters later: when two corners hold the same animation, the one further back in
    // this list keeps it.
    for (Corner c : {Corner::TopLeft, Corner::TopRight, Corner::BottomLeft, Corner::BottomRight}) {
        BlendOutputData out;
        out.corner = c;
        outputData.push_back(out);
    }
}

AnimationState* AnimationBlendTree::State()
{
    AnimatedSkeleton* s = GetComponent<AnimatedSkeleton>();
    return s && s->valid() ? s->animationState() : nullptr;
}

void AnimationBlendTree::CalculateWeightsFromTouchPoint(Vector3 touchPoint)
{
    const Vector3 p = transform().position();
    // With her at (2, 0) facing right, a touch at (2.3, 1.875) gives x = 0.3 / 0.75 = 0.4 and y =
    // (1.875 - 1.25) / 1.25 = 0.5. Facing left, the same touch has dx -0.3 and x is clamped to 0,
    // so points behind her count as no reach.
    float dx = touchPoint.x - p.x;
    if (auto* mc = gameObject()->GetComponentInParent<MC_Script>(true); mc && mc->GazeXDirection() < 0) dx = -dx;
    const float x = std::clamp(dx / kPlaneWidth, 0.0f, 1.0f);
    const float y = std::clamp((touchPoint.y - (p.y + kPlaneCentreY)) / kPlaneHalfHeight, -1.0f, 1.0f);
    CalculateWeights({x, y});
}

std::string AnimationBlendTree::OutputsText() const
{
    std::string text = "outputData";
    for (const BlendOutputData& o : outputData) text += " " + o.GetString();
    return text;
}

void AnimationBlendTree::MatchInputs(Vector2 goal)
{
    if (outputData.size() < 4)
        throw GameError("outputData.Count to short" + std::to_string(outputData.size()) + " playing True");
    for (const BlendInputData& input : inputData) {
        const float d = std::hypot(input.x - goal.x, input.y - goal.y);
        for (int c = 0; c < 4; ++c) {
            BlendOutputData& out = outputData[static_cast<std::size_t>(c)];
            // The strict comparison keeps the input listed first when two are equally near.
            if (InCorner(out.corner, {input.x, input.y}, goal) && d < out.dist) {
                out.dist = d;
                out.animation = input.animation;
            }
        }
    }
}

void AnimationBlendTree::CalculateWeights(Vector2 newBlendGoal)
{
    blendGoal = newBlendGoal;
    // Distances left from an earlier goal would keep further inputs out of their corners, so the
    // slots are cleared before matching.
    for (BlendOutputData& o : outputData) o.Reset();
    try {
        MatchInputs(newBlendGoal);
    } catch (const GameError& e) {
        const std::string context = outputData.size() < 4 ? e.message() : OutputsText() + " playing True";
        Debug::LogError(context + " " + e.FullText());
        // The error goes on to the caller after logging. sortedOutput and duration still describe
        // the previous blend at that point.
        throw GameError(context, e);
    }

    // One input that won several corners at one distance counts once, on its last corner.
    for (std::size_t i = 0; i < outputData.size(); ++i) {
        if (!outputData[i].HasAnimation()) continue;
        for (std::size_t j = i + 1; j < outputData.size(); ++j) {
            const BlendOutputData& later = outputData[j];
            // Exact comparison works because MatchInputs stores the same computed distance in each
            // corner an input wins. For goal (0.5, 0) an input at (0.5, 1) takes TopLeft and
            // TopRight, both at distance 1. TopLeft is cleared, as the input would otherwise get a
            // double share.
            if (later.dist != maxDist && later.animation == outputData[i].animation && later.dist == outputData[i].dist) {
                outputData[i].Reset();
                break;
            }
        }
    }
    float sum = 0.0f;
    for (BlendOutputData& o : outputData) {
        if (o.dist == maxDist) continue;
        // The cap avoids a division by zero when the goal lies on an input. Distances 0.25 and 0.5
        // give 4 and 2, so the weights are 2/3 and 1/3. Distances 0 and 0.5 give 100 and 2, so the
        // nearer input gets about 0.98.
        o.inverseDist = o.dist < 0.01f ? 100.0f : 1.0f / o.dist;
        sum += o.inverseDist;
    }
    for (BlendOutputData& o : outputData) o.weight = o.dist == maxDist || sum <= 0.0f ? 0.0f : o.inverseDist / sum;
    // Equal animations from different inputs: the weight gathers on the last corner holding it.
    for (std::size_t i = 0; i < outputData.size(); ++i) {
        if (!outputData[i].HasAnimation()) continue;
        for (std::size_t j = i + 1; j < outputData.size(); ++j) {
            if (outputData[j].HasAnimation() && outputData[j].animation == outputData[i].animation) {
                // The weight is moved, not dropped, so the total stays the same: 0.5 and 0.2
                // become 0.7 on the later corner. With three holders the sum is handed on again
                // when the loop reaches the middle one.
                outputData[j].weight += outputData[i].weight;
                outputData[i].Reset();
                break;
            }
        }
    }

    sortedOutput.clear();
    for (const BlendOutputData& o : outputData) {
        if (!o.HasAnimation()) continue;
        // Inserting before the first smaller weight sorts from heavy to light and leaves equal
        // weights in corner order. The first entry becomes the base track.
        auto at = std::find_if(sortedOutput.begin(), sortedOutput.end(), [&](const BlendOutputData& s) { return s.weight < o.weight; });
        sortedOutput.insert(at, o);
    }
    duration = 0.0f;
    float shortest = std::numeric_limits<float>::infinity();
    for (const BlendOutputData& o : sortedOutput) {
        GameError error;
        // Animations that do not resolve are passed over. If none resolves, the shortest length
        // stays infinite and duration remains 0.
        if (const AnimationData* a = o.animation.Animation(error)) shortest = std::min(shortest, a->duration);
    }
    if (shortest != std::numeric_limits<float>::infinity()) duration = shortest;
}

float AnimationBlendTree::StartBlendAnimation()
{
    StartAnimations();
    return duration;
}

void AnimationBlendTree::StartAnimations()
{
    AnimationState* state = State();
    if (!state) return;
    int track = 0;
    for (const BlendOutputData& o : sortedOutput) {
        std::shared_ptr<TrackEntry> entry;
        try {
            entry = state->SetAnimation(track, o.animation, false);
        } catch (const GameError& e) {
            Debug::LogError("AnimationBlendTree " + MC_AnimationName(animType) + " " + e.FullText());
            // The track number does not advance here, so the next animation takes the free track.
            // If the heaviest one fails, the second becomes the base.
            continue;
        }
        try {
            // The base track gets no alpha from its weight and goes on into the looping idle. With
            // weights 0.6, 0.3 and 0.1, tracks 1 and 2 play at alpha 0.3 and 0.1 and are then
            // faded out to empty.
            if (track == 0) {
                state->AddAnimation(0, kIdleAfterBlend, true, 0.0f);
            } else {
                entry->alpha = o.weight;
                state->AddEmptyAnimation(track, kUpperTrackFadeOut, 0.0f);
            }
        } catch (const GameError& e) {
            Debug::LogError("AnimationBlendTree " + MC_AnimationName(animType) + " " + e.FullText());
        }
        // The track counts as used even if queuing its follow-up failed, because its own animation
        // has already been set.
        ++track;
    }
    playedTracks_ = track;
}

std::shared_ptr<TrackEntry> AnimationBlendTree::GetTrack(int trackNumber)
{
    AnimationState* state = State();
    if (!state || trackNumber < 0 || trackNumber >= state->slotCount()) return nullptr;
    return state->tracks()[static_cast<std::size_t>(trackNumber)];
}

bool AnimationBlendTree::ContainsAnimation(const AnimationReference& animation) const
{
    return std::any_of(inputData.begin(), inputData.end(), [&](const BlendInputData& i) { return i.animation == animation; });
}

void AnimationBlendTree::CleanUpLastTracks(int num)
{
    // Tracks are counted back from playedTracks_, which StartAnimations overwrites. A call made
    // after the next start would therefore cut tracks of the new blend.
    AnimationState* state = State();
    if (!state || num <= 0) return;
    // Only the tracks of the previous blend that the new one leaves out; track 0 always stays.
    for (int track = std::max(1, playedTracks_ - num); track < playedTracks_; ++track) state->SetEmptyAnimation(track, 0.0f);
    // After four played tracks, num 2 empties tracks 2 and 3 and leaves a count of 2. With num 5
    // tracks 1 to 3 are emptied and the count stops at 1. A count of 0 stays 0.
    playedTracks_ = std::min(playedTracks_, std::max(1, playedTracks_ - num));
}

std::string AnimationBlendTree::GetString() const
{
    std::string text = "point " + PointText(blendGoal) + "duration " + Number(duration) + "\n";
    for (const BlendOutputData& o : outputData)
        if (o.HasAnimation()) text += o.GetString() + "\n";
    return text;
}

void AnimationBlendTree::FadeAllTracks(float fadeTime)
{
    Debug::Log(TypeName() + "FadeAllTracks fadeTime empty " + Number(fadeTime) + " " + MC_AnimationName(animType));
    AnimationState* state = State();
    if (!state) return;
    // Unlike CleanUpLastTracks this includes track 0 and goes through all slots of the state,
    // whether or not this blend started them.
    for (int track = 0; track < state->slotCount(); ++track) state->SetEmptyAnimation(track, fadeTime);
}

void AnimationBlendTree::Describe(FieldTable<AnimationBlendTree>& t)
{
    t.Field("animType", &AnimationBlendTree::animType);
    t.Field("inputData", &AnimationBlendTree::inputData);
}

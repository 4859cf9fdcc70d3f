/*
 * Drives one property of an object between two stored values. Play reads the current value into
 * from_ and works out end_; Update then advances time_ and passes an eased share to Apply, which
 * blends the two and writes the result. time_ includes the delay and is wound back at each loop,
 * while loopsDone_ tells which way a yoyo run is going. Read and Write choose the property by
 * kind, so from_ and end_ only make sense for the kind they were read with. The calls by id apply
 * the same methods to the matching tweens of the current runtime.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/math/Mathf.h"
#include "platform/scene/ComponentLists.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/ui/Graphic.h"

#include <cmath>
#include <utility>
#include <vector>

HUSH_REGISTER_COMPONENT(TweenAnimation);
HUSH_REGISTER_ENUM(TweenAnimation::Kind, {{"Move", TweenAnimation::Kind::Move},
                                          {"LocalMove", TweenAnimation::Kind::LocalMove},
                                          {"Scale", TweenAnimation::Kind::Scale},
                                          {"Fade", TweenAnimation::Kind::Fade},
                                          {"Color", TweenAnimation::Kind::Color}});
HUSH_REGISTER_ENUM(TweenAnimation::Ease, {{"Linear", TweenAnimation::Ease::Linear},
                                          {"InQuad", TweenAnimation::Ease::InQuad},
                                          {"OutQuad", TweenAnimation::Ease::OutQuad},
                                          {"InOutQuad", TweenAnimation::Ease::InOutQuad},
                                          {"InOutSine", TweenAnimation::Ease::InOutSine},
                                          {"OutBack", TweenAnimation::Ease::OutBack}});
HUSH_REGISTER_ENUM(TweenAnimation::LoopType, {{"Restart", TweenAnimation::LoopType::Restart},
                                              {"Yoyo", TweenAnimation::LoopType::Yoyo}});

void TweenAnimation::Describe(FieldTable<TweenAnimation>& t)
{
    t.Field("id", &TweenAnimation::id);
    t.Field("kind", &TweenAnimation::kind);
    t.Field("to", &TweenAnimation::to);
    t.Field("toAlpha", &TweenAnimation::toAlpha);
    t.Field("toColor", &TweenAnimation::toColor);
    t.Field("relative", &TweenAnimation::relative);
    t.Field("duration", &TweenAnimation::duration, ContentRanges::kSeconds);
    t.Field("delay", &TweenAnimation::delay, ContentRanges::kSeconds);
    t.Field("ease", &TweenAnimation::ease);
    t.Field("loops", &TweenAnimation::loops, ContentRanges::kLoopCount);
    t.Field("loopType", &TweenAnimation::loopType);
    t.Field("autoPlay", &TweenAnimation::autoPlay);
}

float TweenAnimation::Evaluate(Ease ease, float t)
{
    // Keeps t within the range in which the curves run from 0 to 1.
    t = Mathf::Clamp01(t);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    // The halves meet at t 0.5, where both formulas give 0.5.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InOutSine: return 0.5f - 0.5f * std::cos(t * 3.14159265f);
    case Ease::OutBack: {
        constexpr float s = 1.70158f;
        const float u = t - 1.0f;
        // Goes past the end and comes back: at t 0.5, u is -0.5 and the result about 1.088, while
        // t 1 gives exactly 1.
        return 1.0f + u * u * ((s + 1.0f) * u + s);
    }
    }
    return t;
}

void TweenAnimation::Start()
{
    started_ = true;
    // A tween that code set going before Start keeps its run and its callback.
    if (autoPlay && !playing_) Play();
}

TweenAnimation::Value TweenAnimation::Read() const
{
    Value v;
    const Transform& tr = gameObject()->transform();
    switch (kind) {
    case Kind::Move: v.vector = tr.position(); break;
    case Kind::LocalMove: v.vector = tr.localPosition(); break;
    case Kind::Scale: v.vector = tr.localScale(); break;
    case Kind::Fade:
    case Kind::Color:
        // A sprite wins over a graphic when the object has both. With neither, the colour stays
        // white and Write changes nothing.
        if (auto* sprite = GetComponent<SpriteRenderer>()) v.color = sprite->color;
        else if (auto* graphic = GetComponent<Graphic>()) v.color = graphic->color;
        break;
    }
    return v;
}

void TweenAnimation::Write(const Value& v)
{
    Transform& tr = gameObject()->transform();
    switch (kind) {
    case Kind::Move: tr.SetPosition(v.vector); break;
    case Kind::LocalMove: tr.SetLocalPosition(v.vector); break;
    case Kind::Scale: tr.SetLocalScale(v.vector); break;
    case Kind::Fade:
    case Kind::Color:
        if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->color = v.color;
        else if (auto* graphic = GetComponent<Graphic>()) graphic->color = v.color;
        break;
    }
}

TweenAnimation::Value TweenAnimation::EndValue() const
{
    // Starting from a copy of from_ lets Fade change the alpha alone and keep the red, green and
    // blue. For a relative move, from (1, 2, 0) with to (3, 0, 0) ends at (4, 2, 0).
    Value v = from_;
    switch (kind) {
    case Kind::Move:
    case Kind::LocalMove:
    case Kind::Scale: v.vector = relative ? from_.vector + to : to; break;
    case Kind::Fade: v.color.a = toAlpha; break;
    case Kind::Color: v.color = toColor; break;
    }
    return v;
}

void TweenAnimation::Apply(float share)
{
    Value v;
    // Not clamped, so an overshooting ease shows in positions and scales: from 10 to 20, a share
    // of 1.088 gives 20.88.
    v.vector = from_.vector + (end_.vector - from_.vector) * share;
    v.color = ::Color::Lerp(from_.color, end_.color, share); // an overshooting ease stops at the end colour
    Write(v);
}

void TweenAnimation::Play(std::function<void()> onComplete)
{
    // A time above 0 also catches a paused tween. Without this, a relative move of 5 from 0
    // restarted at 3 would end at 8 instead of 5. A finished tween has time 0, so it plays on from
    // where it ended.
    if (playing_ || time_ > 0.0f) Write(from_); // a restart begins where the first run began
    from_ = Read();
    end_ = EndValue();
    time_ = 0.0f;
    loopsDone_ = 0;
    onComplete_ = std::move(onComplete);
    playing_ = true;
    ran_ = true;
    // With nothing to wait for, the first pass runs at once. When loops is 0 that is also the end,
    // so onComplete runs before Play returns; all state must be set before this line.
    if (duration <= 0.0f && delay <= 0.0f) Update();
}

void TweenAnimation::Update()
{
    if (!playing_) return;
    SceneRuntime* runtime = SceneRuntime::Current();
    time_ += runtime ? runtime->time().deltaTime : 0.0f;
    const float run = time_ - delay;
    // Nothing is written during the delay.
    if (run < 0.0f) return;
    if (duration <= 0.0f || run >= duration) {
        // loopsDone_ counts runs finished before this one: with loops 2, the runs see 0, 1 and 2,
        // and the third is the last.
        const bool more = loops < 0 || loopsDone_ < loops;
        if (!more) {
            // Odd yoyo runs go backwards, so with loops 1 the tween ends at its start value.
            Apply(loopType == LoopType::Yoyo && loopsDone_ % 2 == 1 ? 0.0f : 1.0f);
            playing_ = false;
            time_ = 0.0f;
            // The state is cleared and the callback moved out before the call, so the callback can
            // play this tween again without its new run or callback being wiped afterwards.
            if (auto done = std::exchange(onComplete_, {})) done();
            return;
        }
        ++loopsDone_;
        // Carries the surplus into the next run and does not wait for the delay again: with delay
        // 1, duration 2 and time 3.5, run is 2.5 and the time becomes 1.5.
        time_ = delay + (duration > 0.0f ? std::fmod(run, duration) : 0.0f);
    }
    float share = Evaluate(ease, duration > 0.0f ? (time_ - delay) / duration : 1.0f);
    // Flipped after easing, so the way back mirrors the curve: OutQuad at half time gives 0.75
    // going out and 0.25 coming back.
    if (loopType == LoopType::Yoyo && loopsDone_ % 2 == 1) share = 1.0f - share;
    Apply(share);
}

void TweenAnimation::Complete()
{
    if (!playing_) return;
    // Uses loops rather than loopsDone_, to land where the whole tween would have ended even if
    // stopped in its first run. An endless tween goes to its end value.
    Apply(loopType == LoopType::Yoyo && loops >= 0 && loops % 2 == 1 ? 0.0f : 1.0f);
    playing_ = false;
    time_ = 0.0f;
    onComplete_ = {};
}

void TweenAnimation::Rewind()
{
    // Before the first Play, from_ holds no value read from the object, so writing it would
    // displace the object. Clearing ran_ makes a second Rewind write nothing.
    if (ran_) Write(from_);
    ran_ = false;
    playing_ = false;
    time_ = 0.0f;
    onComplete_ = {};
}

namespace {
template <class F>
int ForEachWithId(const std::string& tweenId, F&& f)
{
    SceneRuntime* runtime = SceneRuntime::Current();
    if (!runtime || tweenId.empty()) return 0;
    // Copy first: a tween's callback may switch objects on or off.
    std::vector<Handle<TweenAnimation>> found;
    for (const ComponentList::Entry& e : runtime->lists().Of<TweenAnimation>().Ordered()) {
        auto* tween = static_cast<TweenAnimation*>(e.typed);
        if (tween->id == tweenId) found.emplace_back(tween);
    }
    int count = 0;
    // A handle gives null once its tween is destroyed, so one removed by an earlier tween's
    // callback is skipped and not counted.
    for (const Handle<TweenAnimation>& h : found)
        if (TweenAnimation* tween = h.Get()) {
            f(*tween);
            ++count;
        }
    return count;
}
} // namespace

int TweenAnimation::PlayById(const std::string& tweenId)
{
    return ForEachWithId(tweenId, [](TweenAnimation& t) {
        // A paused tween counts as not playing, so it restarts from its start value rather than
        // resuming. The count includes tweens left running.
        if (!t.IsPlaying()) t.Play();
    });
}

int TweenAnimation::CompleteById(const std::string& tweenId)
{
    return ForEachWithId(tweenId, [](TweenAnimation& t) { t.Complete(); });
}

int TweenAnimation::RewindById(const std::string& tweenId)
{
    return ForEachWithId(tweenId, [](TweenAnimation& t) { t.Rewind(); });
}

int TweenAnimation::RestartOn(GameObject* object, const std::string& tweenId)
{
    if (!object) return 0;
    int count = 0;
    for (TweenAnimation* tween : object->GetComponents<TweenAnimation>())
        if (tweenId.empty() || tween->id == tweenId) {
            // Restarts a playing tween too, and drops the callback of its earlier run.
            tween->Play();
            ++count;
        }
    return count;
}

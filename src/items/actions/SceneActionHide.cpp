/*
 * Keeps the phase of a hide-and-come-out cycle while the heroine does the moving. ActionBegin
 * picks a side and sends her there, ArrivedAtPoint marks the arrival, and her leaving StopAtPoint
 * starts her hide state. From then on MakeActionChanges advances the phase, once into Hidden and
 * once back to NotStarted. Icons and sounds are looked up from that phase, so it must be right
 * before her hide state is started.
 */
#include "items/actions/SceneActionHide.h"

#include "core/layer/GameLayer.h"
#include "core/level/LevelContext.h"
#include "core/shared/AnimationCustom.h"
#include "items/scene/SceneItem.h"
#include "items/scene/SceneItemIcon.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "space/tiles/TileMapGuide.h"
#include "space/tiles/TileScript.h"

HUSH_REGISTER_COMPONENT(SceneActionHide);
HUSH_REGISTER_COMPONENT(SceneActionHideData);
HUSH_REGISTER_ENUM(SceneActionHide::State, {{"NotStarted", SceneActionHide::State::NotStarted},
                                           {"WalkToStart", SceneActionHide::State::WalkToStart},
                                           {"ArrivedAtStart", SceneActionHide::State::ArrivedAtStart},
                                           {"GoingToHide", SceneActionHide::State::GoingToHide},
                                           {"Hidden", SceneActionHide::State::Hidden}});

std::string SceneActionHideStateName(SceneActionHide::State state) { return EnumToString(state); }

void SceneActionHideData::Describe(FieldTable<SceneActionHideData>& t)
{
    t.Field("iconType", &SceneActionHideData::iconType);
    t.Field("iconArrow", &SceneActionHideData::iconArrow);
}

void SceneActionHide::Describe(FieldTable<SceneActionHide>& t)
{
    SceneAction::Describe(t);
    t.Field("textTag", &SceneActionHide::textTag);
    t.Field("startDistanceInTiles", &SceneActionHide::startDistanceInTiles);
    t.Field("useHideColor", &SceneActionHide::useHideColor);
    t.Field("hiddenColor", &SceneActionHide::hiddenColor);
    t.Field("startHide", &SceneActionHide::startHide);
    t.Field("endHide", &SceneActionHide::endHide);
    t.Field("startHidePosition", &SceneActionHide::startHidePosition);
}

void SceneActionHide::Start()
{
    state = State::NotStarted;
    actionText = "Hide";
    ::GameLayer* layer = GameLayer();
    if (TileMapGuide* guide = layer ? layer->TileMapGuide<TileMapGuide>() : nullptr) {
        tileID = guide->GetIndexFromPosition(transform().position());
        // Stores the position of the tile a number of columns away in the same row. When there is
        // no such tile, the output keeps the value it had. It reads tileID, which therefore has to
        // be set first.
        auto beside = [&](float columns, Vector2& out) {
            if (TileScript* tile = guide->GetTileAtIndex(tileID, {columns, 0.0f})) {
                const Vector3 p = tile->transform().position();
                out = {p.x, p.y};
            }
        };
        beside(-1.0f, startPosLeft);
        beside(1.0f, startPosRight);
    }
    SceneAction::Start();
}

// Derives isHidden from the phase, so that the two cannot drift apart when a phase is set through
// here. It is already true in GoingToHide, before she is fully hidden.
void SceneActionHide::ChangeState(State newState)
{
    state = newState;
    isHidden = newState == State::GoingToHide || newState == State::Hidden;
}

void SceneActionHide::ChooseStartPosition(float x)
{
    // An exact comparison: a distance of (2, 0), for instance, does not mean two tiles but makes
    // her start at the action itself, with viewDirection left unchanged.
    if (startDistanceInTiles != Vector2{1.0f, 0.0f}) {
        const Vector3 p = transform().position();
        startHidePosition = {p.x, p.y};
        return;
    }
    const float l = startPosLeft.x;
    const float r = startPosRight.x;
    // With the side tiles at x 2 and 4, a heroine at 1 or 2.9 gets the left one, and one at 3 or 5
    // the right one. The view direction then points from the chosen tile towards the place.
    const bool left = x < l || (x <= r && std::abs(x - l) < std::abs(x - r));
    viewDirection = left ? LookDirection::Right : LookDirection::Left;
    startHidePosition = left ? startPosLeft : startPosRight;
}

void SceneActionHide::ActionBegin()
{
    SceneAction::ActionBegin();
    IActionHeroine* heroine = Heroine();
    if (state == State::Hidden) {
        // The phase stays Hidden here; it changes only when MakeActionChanges is called during the
        // come-out.
        if (heroine) heroine->StartToUnhide();
        return;
    }
    if (state != State::NotStarted) return;
    LevelContext* context = LevelContext::Current();
    GameObject* she = context ? context->HeroineObject() : nullptr;
    // Must come before StopAtAction, since StopPoint returns the position chosen here. Without a
    // heroine object, the x of the previous start position stands in for hers.
    ChooseStartPosition(she ? she->transform().position().x : startHidePosition.x);
    ChangeState(State::WalkToStart);
    if (!heroine) return;
    heroine->StopAtAction(this);
    heroineChanges_ = heroine->SubscribeStateChanged([this](MC_StateType from, MC_StateType to) { OnHeroineStateChanged(from, to); });
}

void SceneActionHide::ArrivedAtPoint()
{
    // Set before the base call, because her state change is accepted only in ArrivedAtStart, even
    // if it were raised within that call.
    ChangeState(State::ArrivedAtStart);
    SceneAction::ArrivedAtPoint();
}

void SceneActionHide::OnHeroineStateChanged(MC_StateType from, MC_StateType)
{
    // Her change into StopAtPoint does not pass; only leaving it after the arrival does, whatever
    // state she goes to.
    if (state != State::ArrivedAtStart || from != MC_StateType::StopAtPoint) return;
    ActionControlStartEvent();
    // One change is enough for each begin, so the subscription is dropped before the calls below
    // can change her state again.
    heroineChanges_.Reset();
    IActionHeroine* heroine = Heroine();
    if (heroine) heroine->ResetMoveGoal();
    // Precedes StartHideState, because MakeActionChanges and PlaySound do their work according to
    // the phase they find.
    ChangeState(State::GoingToHide);
    if (heroine) heroine->StartHideState(this);
}

void SceneActionHide::MakeActionChanges()
{
    // The else matters: with two separate checks, a single call would go from GoingToHide through
    // Hidden straight to NotStarted.
    if (state == State::GoingToHide) ChangeState(State::Hidden);
    else if (state == State::Hidden) ChangeState(State::NotStarted);
    if (state == State::Hidden || state == State::NotStarted) {
        SetIconType();
        SceneAction::UpdateIcon();
    }
    ActionControlCompleteEvent();
}

// GoingToHide still gives "StartHide"; only Hidden selects "EndHide". PlaySound therefore finds
// its object by its own rule.
GameObject* SceneActionHide::NextAnimationObject() { return gameObject()->FindChild(state == State::Hidden ? "EndHide" : "StartHide"); }

void SceneActionHide::SetIconType()
{
    GameObject* next = NextAnimationObject();
    if (SceneActionHideData* data = next ? next->GetComponent<SceneActionHideData>() : nullptr) {
        iconType = data->iconType;
        iconArrow = data->iconArrow;
        return;
    }
    // Used when the child object is absent or carries no SceneActionHideData; iconArrow then keeps
    // its last value.
    iconType = state == State::Hidden ? SceneItemIcon::ActionIconType::SingleArrowDown : SceneItemIcon::ActionIconType::SingleArrowUp;
}

void SceneActionHide::UpdateIcon()
{
    SetIconType();
    SceneAction::UpdateIcon();
}

void SceneActionHide::AddFocus()
{
    SceneAction::AddFocus();
    SetIconType();
    SceneAction::AddFocus();
}

void SceneActionHide::FinishAction()
{
    ChangeState(State::NotStarted);
    heroineChanges_.Reset();
    SceneAction::FinishAction();
}

// Also resets a Hidden phase, so the next press begins with a walk instead of asking her to come
// out.
void SceneActionHide::FinishItemFocus()
{
    ChangeState(State::NotStarted);
    heroineChanges_.Reset();
}

// The argument is ignored; the delay comes from the animation. The come-out sound belongs to
// Hidden, because the phase leaves Hidden only at the change moment of that animation.
void SceneActionHide::PlaySound(float)
{
    if (state != State::GoingToHide && state != State::Hidden) return;
    GameObject* phase = gameObject()->FindChild(state == State::GoingToHide ? "StartHide" : "EndHide");
    ::AudioSource* source = phase ? phase->GetComponent<::AudioSource>() : nullptr;
    if (!source) return;
    const AnimationCustom* animation = (state == State::GoingToHide ? startHide : endHide).Get();
    // Without an animation the delay is 0 and the sound plays at once; an audioDelay of 2 waits
    // two seconds.
    const std::uint64_t delay = animation ? animation->audioDelay : 0;
    if (delay == 0) {
        if (source->isActiveAndEnabled()) source->Play();
    } else if (gameObject()->activeInHierarchy()) {
        StartRoutine(DelayedSound(source, static_cast<float>(delay)));
    }
}

Routine SceneActionHide::DelayedSound(Handle<::AudioSource> source, float seconds)
{
    // The source may be destroyed or disabled during the wait, so the handle is resolved and
    // checked again afterwards.
    co_await Wait::Seconds{seconds};
    if (::AudioSource* s = source.Get(); s && s->isActiveAndEnabled()) s->Play();
}

#pragma once

// The base of the tile triggers: an invisible part of a game layer's tile grid that acts when the
// heroine steps onto one of its tiles. Each trigger sits on its own object somewhere below the
// layer's trigger manager (on "Rooms"), with a direct child "TriggerArea" whose area gives the
// tiles it covers. The manager starts it when she enters one of those tiles and it may activate,
// and tells it to get ready again when she has left them all. Removing a trigger is switching its
// object off. Lives with its object.

#include "core/layer/GameLayerObject.h"
#include "core/layer/GameLayerSeams.h"

#include <vector>

class ActionTool;
class TriggerArea;

class TriggerScript : public GameLayerObject, public ILayerSwitchable {
public:
    // Authored: the trigger asks her to stop on it.
    bool stopOnTrigger = false;
    // She has stopped on it already; cleared by PrepareForRestart.
    bool mcHasStoppedOnTrigger = false;
    Handle<::TriggerArea> triggerArea;

    // Looks up the area of the direct child "TriggerArea".
    void Awake() override;

    // She has stopped at the point this trigger asked for.
    virtual void McIsStopped() {}
    // Logs "Trigger started <name>" (beta log and the "Trigger" filter); every kind calls it first.
    virtual void StartTrigger();
    virtual bool ReadyToUnactivate() { return true; }
    // She has left the trigger's tiles (or the layer): clears mcHasStoppedOnTrigger.
    virtual void PrepareForRestart();
    // A world tap while she stands on the trigger.
    virtual void TapOnLayer() {}
    // Its own object is switched on (its parents do not count).
    virtual bool CanActivate();
    // The objects the trigger switches are enlisted for the level save.
    virtual void MakeGameObjectsSavable() {}

    bool McShouldStop() const { return stopOnTrigger && !mcHasStoppedOnTrigger; }
    // The area works out its tiles anew; GetIndexes gives them (none without an area).
    void CreateIndexes();
    std::vector<int> GetIndexes();
    // The game switched the trigger on: it is registered again with its layer's trigger manager.
    void EnabledByGame();
    // Switches its own object off (logged "RemoveTrigger <name>"); nothing when it is off already.
    void RemoveTrigger();
    // Every action tool on the trigger's object makes its change, whatever its moment.
    void UpdateTools();

    // The area of "TriggerArea", looked up again while missing.
    ::TriggerArea* Area();
    // How many times it started since the scene loaded (the state dump's "fired").
    int TimesStarted() const { return timesStarted_; }

    // UpdateGameObjects switched the trigger's own object on: EnabledByGame, unless a scene item
    // on the same object takes the notice.
    bool BeforeSwitchedOff(GameObject&, bool&) override { return false; }
    void AfterSwitchedOn(GameObject& switched, bool& heroineRoomTouched) override;

    template <class D>
    static void Describe(FieldTable<D>& t)
    {
        t.Field("stopOnTrigger", &D::stopOnTrigger);
    }

protected:
    // The marker pass (the music, object and timeline triggers): each missing entry of the lists,
    // activate first, is warned about ("Remove null from trigger <name>"); every other entry that
    // no record keeps another way gets the save-finder marker that fits.
    void EnlistForSave(const std::vector<Handle<GameObject>>& activateObjects,
                            const std::vector<Handle<GameObject>>& deactivateObjects);

private:
    std::vector<Handle<ActionTool>> _actionTools;
    bool toolsFound_ = false;
    int timesStarted_ = 0;
};

#pragma once

// A door between two game layers. An enter door stands in one layer and leads to another, by
// default the layer numbered one higher; in the destination layer an exit door stands at the same
// place and leads back through its enter door. Both doors are scene items: when the door item's
// stop action has finished waiting at the door, the action calls ExitToNextLayer on an exit door
// and EnterLayer on an enter door. The layer change itself runs in the layer controller. An enter
// door on the last layer with no destination warns when used and changes nothing. Lives with its
// object under the gate manager's "EnterDoors" or "ExitDoors".

#include "core/layer/GameLayerObject.h"
#include "platform/base/Handle.h"
#include "platform/content/FieldTable.h"

class FadeTool;
class GameLayer;

class LayerGate : public GameLayerObject {
public:
    float exitAlpha = 0.2f;

    template <class D>
    static void Describe(FieldTable<D>& t)
    {
        t.Field("exitAlpha", &D::exitAlpha);
    }
};

class EnterLayerGate : public LayerGate {
public:
    Handle<::GameLayer> toLayer;
    Handle<GameObject> doorClosed;

    // Takes the child "DoorClosed".
    void Awake() override;
    // Without a destination: the layer numbered one higher than the door's own, when there is one.
    void Start() override;
    // The layer controller changes to toLayer's number; on the last layer without a destination:
    // the warning "EnterLayerGate <name> leads to no layer" and nothing else.
    void EnterLayer();
    // The layer controller changes back to this door's own layer.
    void ExitLayer();
    // The door opens as from the other side: its item's normal actions before "Enter" finish.
    void OpenDoorFromExit();
    void ForceUnlock() {}
    GameObject* DoorClosed();

    static void Describe(FieldTable<EnterLayerGate>& t);
};

class ExitLayerGate : public LayerGate {
public:
    static constexpr float minAlpha = 0.3f;
    Handle<LayerGate> enterGate;

    // Back through the enter door: its ExitLayer, then its OpenDoorFromExit; nothing without one.
    void ExitToNextLayer();
    FadeTool* ExitOutline();
    FadeTool* Outline();
    bool OutlineVisible();
    void ShowOutline();
    void HideOutline();

    static void Describe(FieldTable<ExitLayerGate>& t);

private:
    Handle<FadeTool> exitOutline;
    Handle<FadeTool> outline;
};

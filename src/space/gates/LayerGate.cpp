/*
 * Starts layer changes from the two kinds of door and fades the outline of an exit door. An enter
 * door asks the layer controller for its destination's number, or for its own layer's number on
 * the way back; an exit door holds no number and goes through its enter door. Child objects are
 * looked up on first need and kept in handles. Content checks report a door that would lead to its
 * own layer.
 */
#include "space/gates/LayerGate.h"

#include "core/fade/FadeTool.h"
#include "core/layer/GameLayer.h"
#include "core/layer/GameLayerSeams.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(EnterLayerGate);
HUSH_REGISTER_COMPONENT(ExitLayerGate);

void EnterLayerGate::Describe(FieldTable<EnterLayerGate>& t)
{
    LayerGate::Describe(t);
    t.Field("toLayer", &EnterLayerGate::toLayer);
    t.Method("EnterLayer", &EnterLayerGate::EnterLayer);
    t.Method("ExitLayer", &EnterLayerGate::ExitLayer);
    t.Method("ForceUnlock", &EnterLayerGate::ForceUnlock);
    t.Method("OpenDoorFromExit", &EnterLayerGate::OpenDoorFromExit);
    t.Validate([](const EnterLayerGate& gate, ContentReport& report) {
        // The leading :: names the class, because inside a door plain GameLayer means the
        // inherited method.
        const ::GameLayer* own = gate.gameObject()->GetComponentInParent<::GameLayer>(true);
        const ::GameLayer* to = gate.toLayer.Get();
        // Reported only when both layers are known, so a door without a destination passes here
        // and gets one in Start.
        if (own && to && to->layerNum == own->layerNum)
            report.Error("toLayer", "is the door's own layer " + std::to_string(own->layerNum) +
                                        ": a layer door leads to another layer");
    });
}

void EnterLayerGate::Awake() { DoorClosed(); }

GameObject* EnterLayerGate::DoorClosed()
{
    // The handle is filled once; while the child is missing, each call searches again.
    if (!doorClosed) doorClosed = gameObject()->FindChild("DoorClosed");
    return doorClosed.Get();
}

void EnterLayerGate::Start()
{
    if (toLayer) return;
    ::GameLayer* own = GameLayer();
    ILayerController* controller = GameLayerController();
    // A door in layer 2 asks for layer 3. A destination set in content was kept by the return
    // above.
    if (own && controller) toLayer = controller->FindLayerFromNumber(own->layerNum + 1);
}

void EnterLayerGate::EnterLayer()
{
    ILayerController* controller = GameLayerController();
    if (!toLayer) {
        Debug::LogWarning("EnterLayerGate " + name() + " leads to no layer");
        return;
    }
    if (controller) controller->StartChangingGameLayer(toLayer->layerNum);
}

void EnterLayerGate::OpenDoorFromExit()
{
    // The item sits on the door's own object; a door without one skips this.
    if (ILayerSceneItem* item = GetComponent<ILayerSceneItem>()) item->FinishActionsBefore("Enter");
}

void EnterLayerGate::ExitLayer()
{
    ::GameLayer* own = GameLayer();
    ILayerController* controller = GameLayerController();
    // The number is the door's own, not toLayer's: a door standing in layer 2 and leading to 3
    // brings her back to 2.
    if (own && controller) controller->StartChangingGameLayer(own->layerNum);
}

void ExitLayerGate::Describe(FieldTable<ExitLayerGate>& t)
{
    LayerGate::Describe(t);
    t.Field("enterGate", &ExitLayerGate::enterGate);
    t.Method("ExitToNextLayer", &ExitLayerGate::ExitToNextLayer);
    t.Method("ShowOutline", &ExitLayerGate::ShowOutline);
    t.Method("HideOutline", &ExitLayerGate::HideOutline);
    t.Validate([](const ExitLayerGate& gate, ContentReport& report) {
        const ::GameLayer* own = gate.gameObject()->GetComponentInParent<::GameLayer>(true);
        const LayerGate* enter = gate.enterGate.Get();
        const ::GameLayer* back = enter ? enter->gameObject()->GetComponentInParent<::GameLayer>(true) : nullptr;
        if (own && back && back->layerNum == own->layerNum)
            report.Error("enterGate", "stands in the door's own layer " + std::to_string(own->layerNum) +
                                          ": an exit door leads back to another layer");
    });
}

void ExitLayerGate::ExitToNextLayer()
{
    // The handle holds any LayerGate, so a link to another exit door fails the cast and the exit
    // does nothing.
    auto* enter = dynamic_cast<EnterLayerGate*>(enterGate.Get());
    if (!enter) return;
    enter->ExitLayer();
    enter->OpenDoorFromExit();
}

FadeTool* ExitLayerGate::ExitOutline()
{
    // Caches only a hit: a missing object or fade tool leaves the handle empty and the path is
    // searched again next time.
    if (!exitOutline)
        if (GameObject* o = gameObject()->Find("Parallax/ExitOutline")) exitOutline = o->GetComponent<FadeTool>();
    return exitOutline.Get();
}

FadeTool* ExitLayerGate::Outline()
{
    if (!outline)
        if (GameObject* o = gameObject()->Find("Parallax/Outline")) outline = o->GetComponent<FadeTool>();
    return outline.Get();
}

bool ExitLayerGate::OutlineVisible()
{
    FadeTool* tool = Outline();
    return tool && tool->gameObject()->activeSelf();
}

void ExitLayerGate::ShowOutline()
{
    FadeTool* tool = Outline();
    if (!tool) return;
    // Must come before the fade, since HideOutline leaves the object inactive once its own fade
    // has ended.
    tool->gameObject()->SetActive(true);
    tool->StartFadeIn(false, {}, -1.0f);
}

void ExitLayerGate::HideOutline()
{
    FadeTool* tool = Outline();
    if (!tool) return;
    // The callback runs after the fade, when the object may be gone, so it keeps a handle and
    // tests it instead of holding a raw pointer.
    Handle<GameObject> object = tool->gameObject();
    tool->StartFadeOut([object] {
        if (object) object->SetActive(false);
    });
}

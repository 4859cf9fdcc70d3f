#pragma once

// The inventory branches of a scene item, on its child "InventoryHandler": one action handler per
// usable inventory object (its object carries an InventoryObjectHolder naming the object), plus an
// optional default branch (a handler without a holder). Lives with its item.
//
// (InventoryObjectHolder is declared in items/InventoryObject.h.)

#include "core/layer/GameLayerObject.h"
#include "platform/base/Handle.h"

#include <vector>

class InventoryObject;
class SceneItemActionHandler;

class SceneItemInventoryHandler : public GameLayerObject {
public:
    // Registers every branch with the inventory object it wants (the object learns it has a use).
    void PairWithInventory();
    // The branch for obj, else the default branch; none without either.
    SceneItemActionHandler* GetActionHandler(InventoryObject* obj);
    // The branches below the handler (its direct children's handlers), in sibling order.
    std::vector<SceneItemActionHandler*> Branches();
    // A branch ran its last action: the inventory drops its selected object.
    void LastActionDone();
    void RestartAll(bool resetObjects);
    // An action used obj on the item. Least form: nothing is recorded yet (the branch's desired
    // and reusable lists are not built).
    void EvaluateInventory(InventoryObject* obj);

    static void Describe(FieldTable<SceneItemInventoryHandler>& t);
};

/*
 * Keeps the table that tells whether an object still exists. The constructor of Object takes a
 * slot and copies its generation, and the destructor frees the slot and raises the generation, so
 * a slot and generation pair noted earlier stops matching. Freed slots are reused, the last one
 * freed first.
 */
#include "platform/base/Object.h"

#include <vector>

namespace {

struct Slot {
    std::uint32_t generation = 1;
    Object* object = nullptr;
};

struct RegistryState {
    // The table starts with one unused entry, so the first object gets slot 1.
    std::vector<Slot> slots = std::vector<Slot>(1);
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
    int nextInstanceId = 1;
};

RegistryState& State()
{
    static RegistryState state;
    return state;
}

} // namespace

Object::Object() { ObjectRegistry::Register(this); }

Object::~Object() { ObjectRegistry::Unregister(this); }

void ObjectRegistry::Register(Object* object)
{
    RegistryState& s = State();
    std::uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s.slots.size());
        s.slots.emplace_back();
    }
    // Taken after emplace_back, which may move the slots and would leave an earlier reference
    // dangling.
    Slot& slot = s.slots[index];
    slot.object = object;
    object->slot_ = index;
    object->generation_ = slot.generation;
    // Instance ids grow downwards like the negative ids of scene instances; only uniqueness matters.
    object->instanceId_ = -(s.nextInstanceId++);
    ++s.live;
}

void ObjectRegistry::Unregister(Object* object)
{
    RegistryState& s = State();
    // A second Unregister finds slot_ at 0 and returns before it can free the slot twice.
    if (object->slot_ == 0 || object->slot_ >= s.slots.size()) return;
    Slot& slot = s.slots[object->slot_];
    if (slot.object != object) return;
    slot.object = nullptr;
    // If the object was in slot 1 with generation 1, the next one there gets generation 2, and a
    // handle holding 1 and 1 stays empty.
    ++slot.generation;
    // On wrap-around 0 is skipped, as empty handles carry generation 0.
    if (slot.generation == 0) slot.generation = 1;
    s.freeSlots.push_back(object->slot_);
    object->slot_ = 0;
    --s.live;
}

bool ObjectRegistry::IsAlive(std::uint32_t slot, std::uint32_t generation)
{
    const RegistryState& s = State();
    return slot != 0 && slot < s.slots.size() && s.slots[slot].generation == generation &&
           s.slots[slot].object != nullptr;
}

Object* ObjectRegistry::Resolve(std::uint32_t slot, std::uint32_t generation)
{
    return IsAlive(slot, generation) ? State().slots[slot].object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() { return State().live; }

// Sets a flag that IsAlive does not look at, so handles still reach the object until its
// destructor runs.
void ObjectRegistry::MarkDestroyPending(Object* object) { object->destroyPending_ = true; }

/*
 * Keeps the per-type component lists in step with the flags and sorts them on demand. Refresh
 * works out the lists a component belongs in as a bit mask and calls Join or Leave where that
 * differs from its current mask; Find makes a missing list and fills it by running Refresh over
 * the live objects. A list's index in lists_ is its bit in the masks, so lists are appended and
 * keep their place. Members sit in arbitrary order, with where_ giving each one's position, until
 * Ordered sorts them.
 */
#include "platform/scene/ComponentLists.h"

#include "platform/base/Assert.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"

#include <algorithm>
#include <utility>

namespace {

// The masks have 64 bits; a list with index 64 would make Bit shift by the full width, which is
// undefined.
constexpr std::size_t kMaxLists = 64;

std::uint64_t Bit(std::size_t i) { return std::uint64_t{1} << i; }

} // namespace

void ComponentList::SetMemo(void* value, std::uint64_t structure)
{
    // Kept apart from the pointer, so that a null answer can be remembered too.
    memoSet_ = true;
    memo_ = value;
    memoList_ = version_;
    memoStructure_ = structure;
}

void ComponentList::Join(Component* component, Match match)
{
    where_.emplace(component, members_.size());
    members_.push_back({component, match.typed, match.kind});
    sorted_ = members_.size() <= 1;
    ++version_;
}

void ComponentList::Leave(Component* component)
{
    const auto it = where_.find(component);
    if (it == where_.end()) return;
    const std::size_t at = it->second;
    where_.erase(it);
    // Fills the gap with the last member: removing B from A B C D gives A D C, so where_[D]
    // becomes 1 and the order is lost. Removing the last member leaves the others in order.
    if (at + 1 != members_.size()) {
        members_[at] = members_.back();
        where_[members_[at].component] = at;
        sorted_ = false;
    }
    members_.pop_back();
    ++version_;
}

const std::vector<ComponentList::Entry>& ComponentList::Ordered()
{
    if (members_.size() <= 1) return members_;
    const std::uint64_t order = runtime_.orderVersion();
    if (sorted_ && sortedOrder_ == order) return members_;
    // Must precede the loop, which reads orderIndex_ as the main sort key.
    runtime_.NumberObjects();
    struct Keyed {
        std::uint32_t object;
        std::uint32_t index;
        Entry entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(members_.size());
    for (const Entry& e : members_) {
        const GameObject* o = e.component->gameObject();
        const auto& comps = o->components();
        // Components of one object share its orderIndex_, so their position on the object breaks
        // the tie: (4, 0) sorts before (4, 2), and both before (5, 0).
        std::uint32_t index = 0;
        while (index < comps.size() && comps[index].get() != e.component) ++index;
        keyed.push_back({o->orderIndex_, index, e});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.object != b.object ? a.object < b.object : a.index < b.index;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        members_[i] = keyed[i].entry;
        where_[members_[i].component] = i;
    }
    sorted_ = true;
    sortedOrder_ = order;
    return members_;
}

ComponentLists::~ComponentLists()
{
    // Components that outlive their runtime's lists (none should) must not point at them.
    for (const auto& list : lists_)
        for (const ComponentList::Entry& e : list->members_)
            if (e.component->listedIn_ == this) {
                e.component->listedIn_ = nullptr;
                e.component->listMask_ = 0;
            }
}

ComponentList& ComponentLists::Find(std::type_index type, bool includeDisabled, ComponentList::Test test)
{
    // The test function is one per type in the program: a cheap first try before the type compare.
    for (const auto& list : lists_)
        if (list->test_ == test && list->includeDisabled_ == includeDisabled) return *list;
    // Falls back on the type, so a differing test pointer for the same type still finds the
    // existing list.
    for (const auto& list : lists_)
        if (list->type_ == type && list->includeDisabled_ == includeDisabled) return *list;
    HUSH_ASSERT(lists_.size() < kMaxLists, "too many component lists");
    lists_.push_back(std::unique_ptr<ComponentList>(new ComponentList(runtime_, type, includeDisabled, test)));
    ComponentList& made = *lists_.back();
    // Filled once from the scenes; from then on it follows the flags.
    runtime_.VisitObjects(false, [&](GameObject& o) {
        if (!o.live_) return true;
        for (const auto& c : o.components()) Refresh(c.get());
        return true;
    });
    return made;
}

void ComponentLists::Refresh(Component* c)
{
    // Leaving the other lists resets listMask_ to 0, so the difference taken below starts from no
    // memberships.
    if (c->listedIn_ && c->listedIn_ != this) c->listedIn_->Remove(c);
    if (c->testedIn_ != this) {
        c->testedIn_ = this;
        c->tested_ = 0;
        c->typeMask_ = 0;
    }
    // A component's type is fixed, so each list is tested once for typeMask_: with tested_ at 3
    // and five lists, just lists 3 and 4 are tried.
    for (std::size_t i = c->tested_; i < lists_.size(); ++i)
        if (lists_[i]->test_(c).typed) c->typeMask_ |= Bit(i);
    c->tested_ = static_cast<std::uint8_t>(lists_.size());

    const GameObject* o = c->gameObject();
    std::uint64_t want = 0;
    if (o && o->live_)
        for (std::size_t i = 0; i < lists_.size(); ++i)
            if ((c->typeMask_ & Bit(i)) && (c->enabled() || lists_[i]->includeDisabled_)) want |= Bit(i);
    // The XOR leaves the memberships to change: want 0110 against a mask of 0011 gives 0101, so
    // list 2 is joined, list 0 is left and list 1 is untouched.
    const std::uint64_t change = want ^ c->listMask_;
    if (!change) return;
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        if (!(change & Bit(i))) continue;
        if (want & Bit(i)) lists_[i]->Join(c, lists_[i]->test_(c));
        else lists_[i]->Leave(c);
    }
    c->listMask_ = want;
    c->listedIn_ = want ? this : nullptr;
}

void ComponentLists::Remove(Component* c)
{
    if (c->listedIn_ != this) return;
    for (std::size_t i = 0; i < lists_.size(); ++i)
        if (c->listMask_ & Bit(i)) lists_[i]->Leave(c);
    c->listMask_ = 0;
    c->listedIn_ = nullptr;
}

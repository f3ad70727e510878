/*
 * Members sit in one sorted vector, so binary search finds both a component and its place; each
 * real join or leave bumps changes_, which tells a running ForEach to look up its place again.
 */
#include "platform/PassList.hpp"

#include <algorithm>
#include <utility>

namespace korvana {

bool PassList::Before(const Component* a, const Component* b) {
    return std::pair(a->gameObject().CreationIndex(), a->slot_) <
           std::pair(b->gameObject().CreationIndex(), b->slot_);
}

void PassList::Expect() {
    ++expected_;
    // At least doubling keeps a run of calls from reallocating each time.
    if (expected_ > items_.capacity())
        items_.reserve(std::max(expected_, 2 * items_.capacity()));
}

void PassList::Join(Component& c) {
    auto at = std::lower_bound(items_.begin(), items_.end(), &c, Before);
    if (at != items_.end() && *at == &c)
        return;
    items_.insert(at, &c);
    ++changes_;
}

void PassList::Leave(Component& c) {
    auto at = std::lower_bound(items_.begin(), items_.end(), &c, Before);
    if (at == items_.end() || *at != &c)
        return;
    items_.erase(at);
    ++changes_;
}

// Works for a component that has just left too, since only its sort key is compared.
size_t PassList::After(const Component& c) const {
    return static_cast<size_t>(std::upper_bound(items_.begin(), items_.end(), &c, Before) -
                               items_.begin());
}

}  // namespace korvana

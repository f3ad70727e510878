// The components that take part in one pass of the frame (starting, updating, animating): those
// of objects active in the hierarchy, in creation order (the object's creation index, then the
// component's place on the object). The scene keeps it right as objects are switched on and
// off, so a pass walks what is in play instead of every object, most of which sit in pools.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Component.hpp"
#include "platform/GameObject.hpp"

namespace korvana {

class PassList {
  public:
    // Room for one more member, made as components are added, so that joining never
    // allocates during play.
    void Expect();
    // Both keep the order; joining twice or leaving while out changes nothing.
    void Join(Component& c);
    void Leave(Component& c);
    size_t Size() const { return items_.size(); }
    const std::vector<Component*>& Members() const { return items_; }

    // Visits the members in order. Objects made during the pass wait for the next frame;
    // a visit may switch anything on or off, itself included, and the walk goes on with the
    // first member after the one it visited, so what joined further on is visited and what
    // left is not.
    template <class Visit>
    void ForEach(int objectCount, Visit visit) {
        for (size_t i = 0; i < items_.size();) {
            Component& c = *items_[i];
            if (c.gameObject().CreationIndex() >= objectCount)
                break;  // the rest are newer still
            const uint64_t changes = changes_;
            visit(c);
            i = changes_ == changes ? i + 1 : After(c);
        }
    }

  private:
    static bool Before(const Component* a, const Component* b);
    size_t After(const Component& c) const;

    std::vector<Component*> items_;
    size_t expected_ = 0;
    uint64_t changes_ = 0;  // counts joins and leaves, which move members to other places
};

}  // namespace korvana

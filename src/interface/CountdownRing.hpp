// A ring of marks that empties as an offer's time runs out: the revive offer's clock. Its
// children are the marks; set-up spaces them evenly round a circle, the first at the top,
// and from Begin on they go out one by one, clockwise, until none is left when time is up.
#pragma once

#include "platform/Engine.hpp"

namespace korvana {

class CountdownRing : public ComponentOf<CountdownRing> {
  public:
    static constexpr const char* kTypeName = "CountdownRing";

    float radius = 60;  // canvas units from the ring's centre to each mark's

    void Begin(float seconds);
    // Marks still lit.
    int MarksLeft() const { return lit_; }

    void Awake() override;
    void Update() override;
    void DeclareFields(FieldVisitor& f) override { f("radius", radius); }

  private:
    void Light(int marks);

    double startedAt_ = 0;
    float seconds_ = 0;
    int lit_ = 0;
};

}  // namespace korvana

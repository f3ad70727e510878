// Trigger contacts: an event when two colliders start to overlap, handed out after the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EngineFixture.hpp"
#include "support/CaseName.hpp"

namespace korvana::testing {
namespace {

// Switches off what it touches, as the submarine does with coins and obstacles.
class Eater : public ComponentOf<Eater> {
  public:
    // The scenes below ask for the component by this type name.
    static constexpr const char* kTypeName = "Eater";
    // Names in the order the events arrived. Nothing clears the list, so its size counts every
    // contact since loading.
    std::vector<std::string> met;
    void OnTriggerEnter2D(Collider2D& other) override {
        met.push_back(other.gameObject().name);
        // A disabled collider makes no further contacts, so a second event needs someone to enable
        // it again.
        other.enabled = false;
    }
};

// Joins the test base with the engine fixture, so tests call Load, Frame and Object directly.
class ContactTest : public ::testing::Test, public EngineFixture {
  protected:
    // Registration comes before any Load, because the scenes name Eater as a component type.
    ContactTest() { registry.Register<Eater>(); }
    // Valid only after a Load whose scene has an object "Sub" carrying an Eater.
    Eater& Sub() { return *Object("Sub").GetComponent<Eater>(); }
};

TEST_F(ContactTest, EnterFiresOnceWhileTouchingAndAgainAfterReuse) {
    Load(R"({"objects": [
        {"name": "Sub", "components": [{"type": "CircleCollider2D", "radius": 0.5, "detector": true},
                                        {"type": "Eater"}]},
        {"name": "Coin", "position": [0.8, 0], "components": [{"type": "CircleCollider2D", "radius": 0.5}]}]})");
    // The radii sum to 1 and the centres are 0.8 apart, so the circles overlap from the first
    // frame.
    Frame();
    EXPECT_EQ(Sub().met, (std::vector<std::string>{"Coin"}));
    // The Eater disabled the coin at the first contact, so three more frames must add nothing.
    Frames(3);
    EXPECT_EQ(Sub().met.size(), 1u);
    // The layer switches it back on while still overlapping: a new contact.
    Object("Coin").GetComponent<Collider2D>()->enabled = true;
    // Neither object has moved; enabling the collider alone brings the second event, and the
    // coin's name is listed twice.
    Frame();
    EXPECT_EQ(Sub().met.size(), 2u);
}

// The detector spans x from -1 to 1, so both rock centres at -0.9 and 0.9 lie inside it, while Far
// at 5 is out of reach. Switching off RockA in its callback must not lose RockB's event, and the
// events follow the scene's order.
TEST_F(ContactTest, TwoObjectsMetInOneFrameAreBothReportedInOrder) {
    Load(R"({"objects": [
        {"name": "Sub", "components": [{"type": "BoxCollider2D", "size": [2, 1], "detector": true},
                                        {"type": "Eater"}]},
        {"name": "RockA", "position": [-0.9, 0], "components": [{"type": "BoxCollider2D"}]},
        {"name": "RockB", "position": [0.9, 0], "components": [{"type": "BoxCollider2D"}]},
        {"name": "Far", "position": [5, 0], "components": [{"type": "BoxCollider2D"}]}]})");
    Frame();
    EXPECT_EQ(Sub().met, (std::vector<std::string>{"RockA", "RockB"}));
}

struct ShapeCase {
    const char* name;
    // Raw JSON, pasted into the components list of the second object, so it must be one complete
    // component.
    const char* other;  // a collider component placed at x = 1
    bool touches;
};

// ContactTest already brings in the Test base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class ShapeContactTest : public ContactTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeContactTest, ShapesOverlapAsDrawn) {
    const ShapeCase& c = GetParam();
    // The turn matters: unrotated, the square would end at x = 0.5 and the 0.32 circle, reaching
    // back to 0.68, would miss. Turned, the corner at 0.707 is 0.293 from the other centre,
    // between the two radii tried. The boxes reach back to 0.7 and 0.75, on either side of the
    // corner.
    Load(std::string(R"({"objects": [
        {"name": "Sub", "rotation": 45, "components": [
            {"type": "PolygonCollider2D", "points": [[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5], [-0.5, 0.5]],
             "detector": true}, {"type": "Eater"}]},
        {"name": "Other", "position": [1, 0], "components": [)") +
         c.other + "]}]}");
    Frame();
    EXPECT_EQ(Sub().met.size(), c.touches ? 1u : 0u) << c.name;
}

// The detector is a unit square turned 45 degrees: its corner reaches x = 0.707.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeContactTest,
    ::testing::Values(ShapeCase{"circle reaching the corner",
                                R"({"type": "CircleCollider2D", "radius": 0.32})", true},
                      ShapeCase{"circle short of the corner",
                                R"({"type": "CircleCollider2D", "radius": 0.28})", false},
                      ShapeCase{"box reaching the corner",
                                R"({"type": "BoxCollider2D", "size": [0.6, 0.2]})", true},
                      ShapeCase{"box short of the corner",
                                R"({"type": "BoxCollider2D", "size": [0.5, 0.2]})", false},
                      ShapeCase{"box switched off",
                                R"({"type": "BoxCollider2D", "size": [2, 2], "enabled": false})",
                                false}),
    CaseName());

TEST_F(ContactTest, InactiveObjectsAndNonDetectorsMeetNothing) {
    // No object has a position, so all three share one place and only the inactive state can keep
    // Parked out of the list.
    Load(R"({"objects": [
        {"name": "Sub", "components": [{"type": "CircleCollider2D", "detector": true}, {"type": "Eater"}]},
        {"name": "Parked", "active": false, "components": [{"type": "CircleCollider2D"}]},
        {"name": "Other", "components": [{"type": "CircleCollider2D"}, {"type": "Eater"}]}]})");
    Frame();
    // The non-detector still hears about the detector it touches.
    EXPECT_EQ(Sub().met, (std::vector<std::string>{"Other"}));
    // Each Eater switches off the other's collider, yet both lists get their entry: the first
    // callback must not cancel the second.
    EXPECT_EQ(Object("Other").GetComponent<Eater>()->met, (std::vector<std::string>{"Sub"}));
}

}  // namespace
}  // namespace korvana::testing

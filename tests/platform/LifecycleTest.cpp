// The order in which the engine calls scripts, and what activation does to a hierarchy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EngineFixture.hpp"
#include "support/CaseName.hpp"

namespace korvana::testing {
namespace {

// Writes every hook it receives into a shared journal, tagged with its `label`.
class Probe : public ComponentOf<Probe> {
  public:
    // The "type" string by which the scene JSON in these tests asks for this script.
    static constexpr const char* kTypeName = "Probe";
    std::string label;
    // Handed out by SetupOrder. Lower values are set up first, so -100 wakes before -50, and a
    // scene that leaves it out gets 0.
    int order = 0;

    // The names given here are the keys the scene JSON uses, so renaming one means changing the
    // scenes below as well.
    void DeclareFields(FieldVisitor& f) override {
        f("label", label);
        f("order", order);
    }
    int SetupOrder() const override { return order; }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }

    // Static because the scene loader creates the probes, which leaves a test no chance to hand
    // each one a pointer. It does not own the journal, and Note uses it unchecked, so it has to be
    // set before a scene with probes is loaded.
    static std::vector<std::string>* sink;

  private:
    // Entries read like "ui.Awake", so one journal shows the order across objects as well as
    // within one.
    void Note(const char* hook) { sink->push_back(label + "." + hook); }
};
std::vector<std::string>* Probe::sink = nullptr;

// Takes every hook from Probe, as a layer kind takes them from the moving layer.
class InheritingProbe : public ComponentOf<InheritingProbe, Probe> {
  public:
    static constexpr const char* kTypeName = "InheritingProbe";
};

// Switches an object on or off (or copies it to the roots) in its Update of a given frame, or
// in its Start when `frame` is 0: what a script does to the world in the middle of a pass.
class Switch : public ComponentOf<Switch> {
  public:
    static constexpr const char* kTypeName = "Switch";
    std::string target;
    bool on = true;
    bool copy = false;
    // Compared with the scene's frame count, which is 1 during the first Frame() after loading. 0
    // therefore leaves Update idle and picks Start instead.
    int frame = 0;

    void DeclareFields(FieldVisitor& f) override {
        f("target", target);
        f("on", on);
        f("copy", copy);
        f("frame", frame);
    }
    void Start() override {
        if (frame == 0)
            Act();
    }
    void Update() override {
        if (scene().Time().frameCount == frame)
            Act();
    }

  private:
    void Act() {
        // The target has to exist, since the result is used unchecked. Find also reaches inactive
        // objects, which is how a switched-off object can be switched on from here.
        GameObject& go = *scene().Find(target);
        if (copy) {
            // A null parent puts the copy among the roots, so a template kept under an inactive
            // parent still yields an active copy.
            scene().Instantiate(go, nullptr);
        } else {
            go.SetActive(on);
        }
    }
};

class LifecycleTest : public ::testing::Test, public EngineFixture {
  protected:
    LifecycleTest() {
        registry.Register<Probe>();
        registry.Register<Switch>();
        registry.Register<InheritingProbe>();
        // Set before any test body calls Load, because the first Awake already writes to the
        // journal.
        Probe::sink = &journal;
    }
    // The journal ends with this fixture while the pointer is static, so it must not keep the old
    // address into the next test.
    ~LifecycleTest() override { Probe::sink = nullptr; }
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, SetupOrderBeatsFileOrderThenEnableThenStartBeforeFirstUpdate) {
    // The file lists the interface first; its order puts it last, the profile loader first.
    Load(R"({"objects": [
        {"name": "Interface", "components": [{"type": "Probe", "label": "ui", "order": 100}]},
        {"name": "Sound", "components": [{"type": "Probe", "label": "sound", "order": -50}]},
        {"name": "Run", "components": [{"type": "Probe", "label": "run", "order": -100}]}]})");
    // Load also builds the scene, so these hooks have run before any frame. All Awakes come before
    // the first OnEnable, and both rounds follow the order values -100, -50, 100.
    EXPECT_EQ(journal, (std::vector<std::string>{"run.Awake", "sound.Awake", "ui.Awake",
                                                 "run.OnEnable", "sound.OnEnable", "ui.OnEnable"}));
    journal.clear();
    // Two frames show that Start is not repeated. The order values play no part here: "ui" has the
    // highest one but was created first, so it starts and updates first.
    Frames(2);
    // Start once, then updates in creation order, every frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"ui.Start", "sound.Start", "run.Start",
                                                 "ui.Update", "sound.Update", "run.Update",
                                                 "ui.Update", "sound.Update", "run.Update"}));
}

struct MidPassCase {
    const char* name;
    const char* objects;  // the scene's objects, in creation order
    int frame;            // the frame whose hooks are compared (and the next one's)
    // The exact journals of frame number `frame` and of the one after it. Hooks from earlier
    // frames are not in them.
    std::vector<std::string> thatFrame, nextFrame;
};

// What a script switches on or off during a pass: later objects see it in the same pass,
// earlier ones in the next frame; a component switched on has its Start before its first
// Update; copies made in a pass wait for the next frame.
const MidPassCase kMidPassCases[] = {
    {"a script with hooks inherited from another takes part in every pass",
     R"([{"name": "A", "components": [{"type": "InheritingProbe", "label": "a"}]}])",
     1,
     {"a.Start", "a.Update"},
     {"a.Update"}},
    {"an update switching on a later object starts it the next frame",
     R"([{"name": "A", "components": [{"type": "Probe", "label": "a"},
            {"type": "Switch", "target": "C", "frame": 2}]},
         {"name": "B", "components": [{"type": "Probe", "label": "b"}]},
         {"name": "C", "active": false, "components": [{"type": "Probe", "label": "c"}]}])",
     2,
     {"a.Update", "c.OnEnable", "b.Update"},
     {"c.Start", "a.Update", "b.Update", "c.Update"}},
    {"an update switching off a later object keeps it out of the pass",
     R"([{"name": "A", "components": [{"type": "Probe", "label": "a"},
            {"type": "Switch", "target": "B", "on": false, "frame": 2}]},
         {"name": "B", "components": [{"type": "Probe", "label": "b"}]}])",
     2,
     {"a.Update", "b.OnDisable"},
     {"a.Update"}},
    {"an update switching its own object off stops the components after it",
     R"([{"name": "A", "components": [{"type": "Switch", "target": "A", "on": false, "frame": 2},
            {"type": "Probe", "label": "a"}]},
         {"name": "B", "components": [{"type": "Probe", "label": "b"}]}])",
     2,
     {"a.OnDisable", "b.Update"},
     {"b.Update"}},
    {"a started object switched back on further on updates in the same pass",
     R"([{"name": "A", "components": [{"type": "Probe", "label": "a"},
            {"type": "Switch", "target": "B", "on": false, "frame": 2},
            {"type": "Switch", "target": "B", "frame": 3}]},
         {"name": "B", "components": [{"type": "Probe", "label": "b"}]}])",
     3,
     {"a.Update", "b.OnEnable", "b.Update"},
     {"a.Update", "b.Update"}},
    {"an object switched off behind the pass leaves the ones after it in the pass",
     R"([{"name": "A", "components": [{"type": "Probe", "label": "a"}]},
         {"name": "B", "components": [{"type": "Probe", "label": "b"},
            {"type": "Switch", "target": "A", "on": false, "frame": 2}]},
         {"name": "C", "components": [{"type": "Probe", "label": "c"}]}])",
     2,
     {"a.Update", "b.Update", "a.OnDisable", "c.Update"},
     {"b.Update", "c.Update"}},
    {"an object switched back on behind the pass updates the next frame, the others once",
     R"([{"name": "A", "components": [{"type": "Probe", "label": "a"}]},
         {"name": "B", "components": [{"type": "Probe", "label": "b"},
            {"type": "Switch", "target": "A", "on": false, "frame": 2},
            {"type": "Switch", "target": "A", "frame": 3}]},
         {"name": "C", "components": [{"type": "Probe", "label": "c"}]}])",
     3,
     {"b.Update", "a.OnEnable", "c.Update"},
     {"a.Update", "b.Update", "c.Update"}},
    {"a start switching on a later object starts and updates it in the same frame",
     R"([{"name": "A", "components": [{"type": "Probe", "label": "a"},
            {"type": "Switch", "target": "C"}]},
         {"name": "C", "active": false, "components": [{"type": "Probe", "label": "c"}]}])",
     1,
     {"a.Start", "c.OnEnable", "c.Start", "a.Update", "c.Update"},
     {"a.Update", "c.Update"}},
    {"a copy made during the updates waits for the next frame",
     R"([{"name": "Templates", "active": false, "children": [
            {"name": "Spark", "components": [{"type": "Probe", "label": "spark"}]}]},
         {"name": "A", "components": [{"type": "Probe", "label": "a"},
            {"type": "Switch", "target": "Templates/Spark", "copy": true, "frame": 2}]},
         {"name": "B", "components": [{"type": "Probe", "label": "b"}]}])",
     2,
     {"a.Update", "spark.Awake", "spark.OnEnable", "b.Update"},
     {"spark.Start", "a.Update", "b.Update", "spark.Update"}},
};

class MidPassTest : public LifecycleTest, public ::testing::WithParamInterface<MidPassCase> {};

TEST_P(MidPassTest, ObjectsSwitchedDuringAPassJoinItFurtherOnOnly) {
    const MidPassCase& c = GetParam();
    // A row holds just the object array, so it is wrapped into a whole scene here.
    Load(std::string(R"({"objects": )") + c.objects + "}");
    // Stops right before the frame of interest. A row with frame 3 runs two frames first, so its
    // objects are already started; a row with frame 1 runs none, so its Start hooks fall into the
    // compared frame.
    Frames(c.frame - 1);
    // Drops the hooks of loading and of the lead-in frames, which the rows do not list.
    journal.clear();
    Frame();
    EXPECT_EQ(journal, c.thatFrame);
    journal.clear();
    Frame();
    // The second frame shows what was put off. An object first switched on during the updates of
    // frame 2 gets only OnEnable there, then its Start and first Update here.
    EXPECT_EQ(journal, c.nextFrame);
}

// Each row becomes a test of its own, so a new row needs no further registration.
INSTANTIATE_TEST_SUITE_P(Table, MidPassTest, ::testing::ValuesIn(kMidPassCases), CaseName());

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeOnceAndStopsItsUpdates) {
    Load(R"({"objects": [{"name": "Menu", "components": [{"type": "Probe", "label": "menu"}],
        "children": [{"name": "Button", "components": [{"type": "Probe", "label": "button"}]},
                     {"name": "Hidden", "active": false,
                      "components": [{"type": "Probe", "label": "hidden"}]}]}]})");
    GameObject& menu = Object("Menu");
    GameObject& hidden = Object("Menu/Hidden");
    // Its own flag is off here, although its parent is active.
    EXPECT_FALSE(hidden.ActiveInHierarchy());
    journal.clear();

    menu.SetActive(false);
    // Parent first, then child. "hidden" is missing because it was not active in the hierarchy, so
    // nothing changed for it.
    EXPECT_EQ(journal, (std::vector<std::string>{"menu.OnDisable", "button.OnDisable"}));
    EXPECT_FALSE(Object("Menu/Button").ActiveInHierarchy());
    // Switching off the parent leaves the child's own flag alone. That flag is what brings the
    // button back when the menu is switched on again.
    EXPECT_TRUE(Object("Menu/Button").ActiveSelf());
    journal.clear();
    Frame();
    // No frame has run before this one, so the Start hooks are held back along with the updates.
    EXPECT_TRUE(journal.empty());

    // A child switched on under an inactive parent stays out of the hierarchy.
    hidden.SetActive(true);
    EXPECT_TRUE(journal.empty());
    menu.SetActive(true);
    // One call enables the whole subtree, now including "hidden", whose flag was set while the
    // menu was off. Enabling again does not repeat Awake.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"menu.OnEnable", "button.OnEnable", "hidden.OnEnable"}));
}

TEST_F(LifecycleTest, WorldPositionsFollowParentsBothWays) {
    Load(R"({"objects": [{"name": "Group", "position": [2, 1], "scale": [2, 2],
        "children": [{"name": "Coin", "position": [1, 0.5]}]}]})");
    GameObject& coin = Object("Group/Coin");
    // The parent's scale applies before its position: x = 2 + 2 * 1 = 4 and y = 1 + 2 * 0.5 = 2.
    Vec3 p = coin.transform().Position();
    EXPECT_FLOAT_EQ(p.x, 4);
    EXPECT_FLOAT_EQ(p.y, 2);
    // Setting a world position solves for the local one: (0 - 2) / 2 = -1 and (0 - 1) / 2 = -0.5.
    coin.transform().SetPosition({0, 0, 0});
    EXPECT_FLOAT_EQ(coin.transform().localPosition.x, -1);
    EXPECT_FLOAT_EQ(coin.transform().localPosition.y, -0.5f);
    // Adds rotation to the chain. Local (1, 0) is scaled to (2, 0), turned by 90 degrees to (0,
    // 2), then moved by (2, 1) to (2, 3). Turning before scaling would not show here, as the scale
    // is uniform.
    Object("Group").transform().localEulerAngles.z = 90;
    coin.transform().localPosition = {1, 0, 0};
    p = coin.transform().Position();
    // A tolerance is needed because the sine and cosine of 90 degrees are not exact in floating
    // point.
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
}

TEST_F(LifecycleTest, CopiesOfATemplateKeepNameComponentsAndChildrenAndAwakeAtOnce) {
    Load(R"({"objects": [{"name": "Templates", "active": false, "children": [
        {"name": "Spark", "tag": "Fx", "components": [{"type": "Probe", "label": "spark"}],
         "children": [{"name": "Glow"}]}]}, {"name": "Layer"}]})");
    journal.clear();
    // The second argument becomes the parent of the copy, while the template stays where it is.
    GameObject& copy = scene.Instantiate(Object("Templates/Spark"), &Object("Layer"));
    EXPECT_EQ(copy.name, "Spark");
    EXPECT_EQ(copy.tag, "Fx");
    EXPECT_EQ(copy.Parent(), &Object("Layer"));
    EXPECT_NE(copy.Find("Glow"), nullptr);
    // Only "Templates" is switched off, not the spark itself, so the copy is active as soon as it
    // hangs under an active parent.
    EXPECT_TRUE(copy.ActiveInHierarchy());
    // Both hooks run inside Instantiate, with no frame in between, so the caller gets an object
    // that is already set up. Start is left to a later frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"spark.Awake", "spark.OnEnable"}));
}

}  // namespace
}  // namespace korvana::testing

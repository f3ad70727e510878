// The order in which the engine calls scripts, and what activation does to a hierarchy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EngineFixture.hpp"

namespace korvana::testing {
namespace {

// Writes every hook it receives into a shared journal, tagged with its `label`.
class Probe : public ComponentOf<Probe> {
  public:
    static constexpr const char* kTypeName = "Probe";
    std::string label;
    int order = 0;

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

    static std::vector<std::string>* sink;

  private:
    void Note(const char* hook) { sink->push_back(label + "." + hook); }
};
std::vector<std::string>* Probe::sink = nullptr;

class LifecycleTest : public ::testing::Test, public EngineFixture {
  protected:
    LifecycleTest() {
        registry.Register<Probe>();
        Probe::sink = &journal;
    }
    ~LifecycleTest() override { Probe::sink = nullptr; }
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, SetupOrderBeatsFileOrderThenEnableThenStartBeforeFirstUpdate) {
    // The file lists the interface first; its order puts it last, the profile loader first.
    Load(R"({"objects": [
        {"name": "Interface", "components": [{"type": "Probe", "label": "ui", "order": 100}]},
        {"name": "Sound", "components": [{"type": "Probe", "label": "sound", "order": -50}]},
        {"name": "Run", "components": [{"type": "Probe", "label": "run", "order": -100}]}]})");
    EXPECT_EQ(journal, (std::vector<std::string>{"run.Awake", "sound.Awake", "ui.Awake",
                                                 "run.OnEnable", "sound.OnEnable", "ui.OnEnable"}));
    journal.clear();
    Frames(2);
    // Start once, then updates in creation order, every frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"ui.Start", "sound.Start", "run.Start",
                                                 "ui.Update", "sound.Update", "run.Update",
                                                 "ui.Update", "sound.Update", "run.Update"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeOnceAndStopsItsUpdates) {
    Load(R"({"objects": [{"name": "Menu", "components": [{"type": "Probe", "label": "menu"}],
        "children": [{"name": "Button", "components": [{"type": "Probe", "label": "button"}]},
                     {"name": "Hidden", "active": false,
                      "components": [{"type": "Probe", "label": "hidden"}]}]}]})");
    GameObject& menu = Object("Menu");
    GameObject& hidden = Object("Menu/Hidden");
    EXPECT_FALSE(hidden.ActiveInHierarchy());
    journal.clear();

    menu.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"menu.OnDisable", "button.OnDisable"}));
    EXPECT_FALSE(Object("Menu/Button").ActiveInHierarchy());
    EXPECT_TRUE(Object("Menu/Button").ActiveSelf());
    journal.clear();
    Frame();
    EXPECT_TRUE(journal.empty());

    // A child switched on under an inactive parent stays out of the hierarchy.
    hidden.SetActive(true);
    EXPECT_TRUE(journal.empty());
    menu.SetActive(true);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"menu.OnEnable", "button.OnEnable", "hidden.OnEnable"}));
}

TEST_F(LifecycleTest, WorldPositionsFollowParentsBothWays) {
    Load(R"({"objects": [{"name": "Group", "position": [2, 1], "scale": [2, 2],
        "children": [{"name": "Coin", "position": [1, 0.5]}]}]})");
    GameObject& coin = Object("Group/Coin");
    Vec3 p = coin.transform().Position();
    EXPECT_FLOAT_EQ(p.x, 4);
    EXPECT_FLOAT_EQ(p.y, 2);
    coin.transform().SetPosition({0, 0, 0});
    EXPECT_FLOAT_EQ(coin.transform().localPosition.x, -1);
    EXPECT_FLOAT_EQ(coin.transform().localPosition.y, -0.5f);
    Object("Group").transform().localEulerAngles.z = 90;
    coin.transform().localPosition = {1, 0, 0};
    p = coin.transform().Position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
}

TEST_F(LifecycleTest, CopiesOfATemplateKeepNameComponentsAndChildrenAndAwakeAtOnce) {
    Load(R"({"objects": [{"name": "Templates", "active": false, "children": [
        {"name": "Spark", "tag": "Fx", "components": [{"type": "Probe", "label": "spark"}],
         "children": [{"name": "Glow"}]}]}, {"name": "Layer"}]})");
    journal.clear();
    GameObject& copy = scene.Instantiate(Object("Templates/Spark"), &Object("Layer"));
    EXPECT_EQ(copy.name, "Spark");
    EXPECT_EQ(copy.tag, "Fx");
    EXPECT_EQ(copy.Parent(), &Object("Layer"));
    EXPECT_NE(copy.Find("Glow"), nullptr);
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"spark.Awake", "spark.OnEnable"}));
}

}  // namespace
}  // namespace korvana::testing

// Declared fields by form: references the scene must set are reported once when left unset,
// and run-time state is the script's own (dumped and set by the driver, refused from a file).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/EngineFixture.hpp"

namespace korvana::testing {
namespace {

class Probe : public ComponentOf<Probe> {
  public:
    static constexpr const char* kTypeName = "Probe";
    GameObject* target = nullptr;        // must be set
    std::array<GameObject*, 2> lamps{};  // each must be set
    SpriteRenderer* hull = nullptr;      // must be set; found at set-up when the scene has none
    std::vector<GameObject*> extras;     // any number; a null entry is unset
    float depth = 0;                     // run-time state
    void Awake() override {
        if (!hull)
            hull = gameObject().GetComponent<SpriteRenderer>();
        depth = -2;
    }
    void DeclareFields(FieldVisitor& f) override {
        f.Ref("target", target);
        f.Ref("lamps", lamps);
        f.Ref("hull", hull);
        f.Ref("extras", extras);
        f.State("depth", depth);
    }
};

class FieldsTest : public ::testing::Test, public EngineFixture {
  protected:
    FieldsTest() { registry.Register<Probe>(); }

    void LoadProbe(const std::string& fields) {
        Load(R"({"objects": [{"name": "A"}, {"name": "P", "components": [
                 {"type": "SpriteRenderer"}, {"type": "Probe")" +
             fields + "}]}]}");
    }
    std::string Unset(const std::string& field) const {
        return "Probe on \"P\": \"" + field +
               "\" is not set in the scene; what needs it is skipped";
    }
};

TEST_F(FieldsTest, ReferencesLeftUnsetAreLoggedOnceWhenTheSceneIsBuilt) {
    LoadProbe(R"(, "lamps": ["A", null], "extras": ["A", null, "A"])");
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{Unset("target"), Unset("lamps[1]"), Unset("extras[1]")}));
    Frames(30);
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(FieldsTest, ASceneThatSetsEveryReferenceLogsNothing) {
    LoadProbe(R"(, "target": "A", "lamps": ["A", "A"])");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Object("P").GetComponent<Probe>()->hull, Object("P").GetComponent<SpriteRenderer>());
}

TEST_F(FieldsTest, StateIsDumpedAndSetButNoSceneFileSetsIt) {
    LoadProbe(R"(, "target": "A", "lamps": ["A", "A"])");
    auto& probe = *Object("P").GetComponent<Probe>();
    EXPECT_EQ(DumpComponent(probe)["depth"], -2);
    SetField(probe, "depth", 5);
    EXPECT_EQ(probe.depth, 5);

    const std::string refused =
        R"(bad.json: object "P": component Probe: field "depth": is run-time state the game )"
        "keeps itself; a scene file cannot set it";
    for (const char* scene : {
             R"({"objects": [{"name": "P", "components": [{"type": "Probe", "depth": 2}]}]})",
             R"({"prefabs": {"Probe": {"components": [{"type": "Probe"}]}},
                 "objects": [{"prefab": "Probe", "name": "P",
                              "set": [{"type": "Probe", "field": "depth", "value": 2}]}]})",
         }) {
        SCOPED_TRACE(scene);
        Scene other(For(assets, 1));
        try {
            LoadScene(other, Json::parse(scene), registry, "bad.json");
            ADD_FAILURE() << "a scene file set run-time state";
        } catch (const SceneError& e) {
            EXPECT_EQ(e.what(), refused);
        }
    }
}

}  // namespace
}  // namespace korvana::testing

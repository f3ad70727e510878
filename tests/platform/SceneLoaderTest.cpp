// Scene files: what loads, what a dump shows, and how bad files are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/EngineFixture.hpp"
#include "support/CaseName.hpp"
#include "support/TestGame.hpp"

namespace korvana::testing {
namespace {

// A script with one field of each kind the game uses.
class Sample : public ComponentOf<Sample> {
  public:
    // Scene text picks this class by this string, both as a component's "type" and before the dot
    // in a handler such as "Sample.Poke".
    static constexpr const char* kTypeName = "Sample";
    float speed = 1;
    int count = 0;
    bool flag = false;
    std::string label;
    Vec2 point{};
    GameObject* target = nullptr;
    SpriteRenderer* renderer = nullptr;
    std::vector<GameObject*> list;
    const Sprite* sprite = nullptr;
    int clicks = 0;
    int lastArg = 0;

    // This one list serves loading, dumping and SetField. A name that is not listed is refused as
    // an unknown field, as the "sped" case shows. The members position, clicks and lastArg are
    // left out on purpose of the tests: they hold results that code writes, not values that a
    // scene gives.
    void DeclareFields(FieldVisitor& f) override {
        f("speed", speed);
        f("count", count);
        f("flag", flag);
        f("label", label);
        f("point", point);
        f("target", target);
        f("renderer", renderer);
        f("list", list);
        f("sprite", sprite);
    }
    // The two handlers differ in signature: Poke takes nothing, while PokeWith takes an int, so a
    // text as its "arg" is refused with "expected a whole number".
    void DeclareHandlers(HandlerTable& h) override {
        h.Add("Poke", &Sample::Poke);
        h.Add("PokeWith", &Sample::PokeWith);
    }
    // Adds up game time times speed, so the test can tell from one number that the loaded speed
    // was used and that the updates ran.
    void Update() override { position += speed * scene().Time().deltaTime; }
    void Poke() { ++clicks; }
    void PokeWith(int n) { lastArg = n; }
    float position = 0;
};

class SceneLoaderTest : public ::testing::Test, public EngineFixture {
  protected:
    // Registering has to come before a load, because the loader finds "Sample" through the
    // registry; without it the scenes here would be refused for an unknown component type.
    SceneLoaderTest() { registry.Register<Sample>(); }

    // The message a bad file is refused with.
    std::string Refusal(const std::string& json) {
        // Only a SceneError counts as a refusal. Another exception escapes and fails the test, and
        // a file that loads gives an empty text, in which the searches for a message part then
        // fail.
        try {
            LoadScene(scene, ParseSceneText(json, "bad.json"), registry, "bad.json");
        } catch (const SceneError& e) {
            return e.what();
        }
        return "";
    }
};

// The "#" in "Dot#" is replaced by the copy's number, so three copies become Dot1, Dot2 and Dot3.
// Mover comes before Dots in the text yet refers to its children, so references have to be
// resolved after the objects exist. The first onClick entry has no "target" and still has to reach
// the Sample on Mover; the second names it.
constexpr const char* kTiny = R"({"sortingLayers": ["Back", "Default"],
  "prefabs": {"Dot": {"name": "Dot", "components": [{"type": "SpriteRenderer", "sprite": "box"}]}},
  "objects": [
    {"name": "Mover", "components": [{"type": "Sample", "speed": 2, "count": 3, "flag": true,
        "label": "hello", "point": [1, 2], "target": "Dots/Dot1", "renderer": "Dots/Dot2",
        "list": ["Dots/Dot1", "Dots/Dot3"], "sprite": "box"}]},
    {"name": "Dots", "children": [{"prefab": "Dot", "name": "Dot#", "copies": 3}]},
    {"name": "Ui", "components": [{"type": "Canvas"}], "children": [
        {"name": "Go", "components": [{"type": "UiRect"}, {"type": "Button", "onClick": [
            {"handler": "Sample.Poke"}, {"handler": "Sample.PokeWith", "target": "Mover", "arg": 7}]}]}]}]})";

TEST_F(SceneLoaderTest, ATinySceneLoadsRunsAndDumpsItsFields) {
    Load(kTiny);
    auto* sample = Object("Mover").GetComponent<Sample>();
    ASSERT_NE(sample, nullptr);
    // A path turns into a different pointer depending on the field's type: target gets the object
    // itself, renderer gets the SpriteRenderer found on the object.
    EXPECT_EQ(sample->target, &Object("Dots/Dot1"));
    EXPECT_EQ(sample->renderer, Object("Dots/Dot2").GetComponent<SpriteRenderer>());
    EXPECT_EQ(sample->list.size(), 2u);
    EXPECT_EQ(Object("Dots").Children().size(), 3u);
    // The expected 20 comes from 600 frames of 1/60 s, which is 10 s, at speed 2. The tolerance
    // covers the rounding of 600 float additions.
    Frames(600);
    EXPECT_NEAR(sample->position, 20.0f, 1e-3);

    // The dump turns pointers back into the paths and names that the scene text used, so the
    // values can be compared with kTiny directly.
    Json dump = DumpComponent(*sample);
    EXPECT_EQ(dump["speed"], 2);
    EXPECT_EQ(dump["label"], "hello");
    EXPECT_EQ(dump["target"], "Dots/Dot1");
    EXPECT_EQ(dump["list"], Json::array({"Dots/Dot1", "Dots/Dot3"}));
    EXPECT_EQ(dump["sprite"], "box");
    Json object = DumpObject(Object("Dots/Dot2"));
    EXPECT_EQ(object["components"][0]["type"], "SpriteRenderer");

    // SetField goes by the names given in DeclareFields, so a change reaches the member of the
    // live component.
    SetField(*sample, "count", 9);
    EXPECT_EQ(sample->count, 9);
}

TEST_F(SceneLoaderTest, ButtonsCallTheirBoundHandlersWithTheirArguments) {
    Load(kTiny);
    // Click runs the bindings straight away, with no frame in between. The count of 1 comes from
    // the binding without a target, the 7 from the one that names Mover.
    Object("Ui/Go").GetComponent<Button>()->Click();
    auto* sample = Object("Mover").GetComponent<Sample>();
    EXPECT_EQ(sample->clicks, 1);
    EXPECT_EQ(sample->lastArg, 7);
}

// The expected text is looked for anywhere in the message, so a case may give only the part it is
// about, such as the unknown field's name.
struct BadFile {
    const char* name;
    std::string json;
    const char* mustSay;  // the message names the object and the field
};

// A scene of one object "A" with a Sample given these fields.
std::string SampleWith(const char* fields) {
    // The fields are pasted in as they are after a comma, so they must be at least one name and
    // value pair in JSON form; an empty text would leave a trailing comma and fail as bad JSON
    // instead.
    return std::string(R"({"objects": [{"name": "A", "components": [{"type": "Sample", )") +
           fields + "}]}]}";
}

// Building on SceneLoaderTest gives each case a fresh scene and a registry that already knows
// Sample.
class BadSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSceneTest, IsRefusedWithFileObjectAndField) {
    std::string message = Refusal(GetParam().json);
    EXPECT_NE(message.find("bad.json"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().mustSay), std::string::npos) << message;
}

// The number cases sit just past different limits. 1e400 is beyond a double, so the parse itself
// fails, while 1e39 is a good double but beyond a float's 3.4e38. Cut down to 32 bits, 4294967296
// would turn into 0, 18446744073709551615 into -1 and 4294967297 copies into 1, so a missing range
// check would load a wrong value without a word. An object whose name is not a text cannot be
// named itself, so its message gives the parent: under "A".
INSTANTIATE_TEST_SUITE_P(
    Refusals, BadSceneTest,
    ::testing::Values(
        BadFile{"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                "object \"A\": unknown component type \"Nope\""},
        BadFile{"missing reference", SampleWith(R"("target": "Gone")"),
                "object \"A\": component Sample: field \"target\": no object at \"Gone\""},
        BadFile{
            "wrong value type",
            R"({"objects": [{"name": "B", "children": [{"name": "C", "components": [{"type": "Sample", "speed": "fast"}]}]}]})",
            "object \"B/C\": component Sample: field \"speed\": expected a number"},
        BadFile{"unknown field", SampleWith(R"("sped": 1)"), "unknown field \"sped\""},
        BadFile{"reference to an object without that component", SampleWith(R"("renderer": "A")"),
                "field \"renderer\": object \"A\" has no component"},
        BadFile{
            "unknown sprite",
            R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "nope"}]}]})",
            "no sprite named \"nope\""},
        BadFile{
            "unknown handler",
            R"({"objects": [{"name": "A", "components": [{"type": "Sample"}, {"type": "Button", "onClick": [{"handler": "Sample.Nope"}]}]}]})",
            "Sample has no handler Nope"},
        BadFile{
            "handler argument of the wrong type",
            R"({"objects": [{"name": "A", "components": [{"type": "Sample"}, {"type": "Button", "onClick": [{"handler": "Sample.PokeWith", "arg": "x"}]}]}]})",
            "expected a whole number"},
        BadFile{"children not a list", R"({"objects": [{"name": "A", "children": 3}]})",
                "\"children\" must be a list"},
        BadFile{"number no double holds", SampleWith(R"("speed": 1e400)"), "not valid JSON"},
        BadFile{"number beyond a float", SampleWith(R"("speed": 1e39)"),
                "field \"speed\": the number is out of range"},
        BadFile{"whole number beyond an int", SampleWith(R"("count": 4294967296)"),
                "field \"count\": the number is out of range"},
        BadFile{"whole number beyond a signed 64-bit one",
                SampleWith(R"("count": 18446744073709551615)"),
                "field \"count\": the number is out of range"},
        BadFile{"vector part beyond a float", SampleWith(R"("point": [0, -1e300])"),
                "field \"point\": the number is out of range"},
        BadFile{"name not a text", R"({"objects": [{"name": "A", "children": [{"name": 5}]}]})",
                "object under \"A\": field \"name\": expected a text"},
        BadFile{"set field not a text",
                R"({"prefabs": {"P": {"components": [{"type": "Sample"}]}},
                    "objects": [{"prefab": "P", "set": [{"type": "Sample", "field": 3, "value": 1}]}]})",
                "\"set\" entry: \"field\" must be a text"},
        BadFile{"set path not a text",
                R"({"prefabs": {"P": {"components": [{"type": "Sample"}]}},
                    "objects": [{"prefab": "P", "set": [{"path": [], "type": "Sample", "field": "count", "value": 1}]}]})",
                "\"set\" entry: \"path\" must be a text"},
        BadFile{"copies far beyond the file",
                R"({"objects": [{"name": "A#", "copies": 2000000000}]})",
                "\"copies\": 2000000000 would make the scene far larger than its file"},
        BadFile{"copies beyond an int", R"({"objects": [{"name": "A#", "copies": 4294967297}]})",
                "\"copies\" must be a whole number"}),
    CaseName());

TEST_F(SceneLoaderTest, CommentsExplainTuningWhereItStands) {
    // One comment of each form, to the end of the line and between marks, stands where plain JSON
    // would allow none.
    Json doc = ParseSceneText(R"({
        // the pool is sized for the fastest run
        "objects": [{"name": "A" /* a plain object */}]})",
                              "commented.json");
    LoadScene(scene, doc, registry, "commented.json");
    EXPECT_NE(scene.Find("A"), nullptr);
}

TEST_F(SceneLoaderTest, ASyntaxErrorInAFileNamesTheFile) {
    std::string path = ::testing::TempDir() + "/broken-scene.json";
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // The list and the object are left open, so the parser meets the end of the text too early.
    std::fputs("{\"objects\": [", f);
    std::fclose(f);
    try {
        // No scene takes part here: reading the file has to fail by itself, with the file's name
        // already in the message.
        ReadSceneFile(path);
        FAIL() << "a broken file was accepted";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("broken-scene.json: not valid JSON"),
                  std::string::npos)
            << e.what();
    }
}

// Prefabs of prefabs, ten of each inside the next: a few lines that would make ten million
// objects.
TEST_F(SceneLoaderTest, PrefabsThatMultiplyFarBeyondTheFileAreRefusedEarly) {
    std::string prefabs = R"("P0": {"components": [{"type": "Sample"}]})";
    // Each level holds ten of the level below, so P1 stands for 10 copies of P0, P2 for 100 and P7
    // for 10,000,000. With the objects in between, the total is 11,111,111.
    for (int level = 1; level <= 7; ++level) {
        prefabs += ", \"P" + std::to_string(level) + "\": {\"children\": [";
        for (int i = 0; i < 10; ++i)
            prefabs +=
                std::string(i ? ", " : "") + "{\"prefab\": \"P" + std::to_string(level - 1) + "\"}";
        prefabs += "]}";
    }
    const std::string message =
        Refusal("{\"prefabs\": {" + prefabs + "}, \"objects\": [{\"prefab\": \"P7\"}]}");
    EXPECT_NE(message.find("far larger than its file"), std::string::npos) << message;
    // 200,000 is less than a fiftieth of the full expansion, so the check fails if the loader
    // builds the objects first and counts them afterwards.
    EXPECT_LT(scene.Objects().size(), 200000u) << "refused before it was built";
}

// Objects inside objects: a definition is read in place, not copied per level, and the
// nesting has a bound that the parse enforces before anything is built.
TEST_F(SceneLoaderTest, NestingLoadsInPlaceUpToItsBoundAndIsRefusedBeyond) {
    // Opens all levels and then closes them, so nested(2) is an object N whose child list holds a
    // second N with an empty list. The JSON depth is two per level plus two for the outer object
    // and its list.
    auto nested = [](int levels) {
        std::string text = "{\"objects\": [";
        for (int i = 0; i < levels; ++i)
            text += "{\"name\": \"N\", \"children\": [";
        for (int i = 0; i < levels; ++i)
            text += "]}";
        return text + "]}";
    };
    // Two JSON levels per object, below the top-level object and its list.
    Load(nested(kMaxJsonDepth / 2 - 1));
    // With an even bound this text is exactly as deep as allowed: (kMaxJsonDepth / 2 - 1) * 2 + 2.
    // One object per level must come out of it.
    EXPECT_EQ(scene.Objects().size(), static_cast<size_t>(kMaxJsonDepth / 2 - 1));
    // The first count is only just too deep; the second nests 40,002 JSON levels, where code that
    // recursed to the bottom could run out of stack.
    for (int levels : {kMaxJsonDepth / 2 + 1, 20000}) {
        const std::string message = Refusal(nested(levels));
        EXPECT_NE(message.find("bad.json: nested deeper than"), std::string::npos) << message;
    }
}

// Every scene the outside campaign found to crash the loader stays here, and is refused.
TEST(RefusedSceneFiles, EachIsRefusedNamingTheFile) {
    const std::filesystem::path folder =
        std::filesystem::path(KORVANA_TEST_DATA) / "refused-scenes";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++files;
        const std::string path = entry.path().string();
        try {
            // A new game for every file keeps one refused scene from affecting the next.
            TestGame game;
            game.LoadFile(path);
            // This failure does not end the test, so the remaining files are still tried and all
            // accepted ones are listed in one run.
            ADD_FAILURE() << path << " was accepted";
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(entry.path().filename().string()),
                      std::string::npos)
                << e.what();
        }
    }
    // With an empty folder the loop would check nothing and the test would pass, so at least one
    // file is required.
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace korvana::testing

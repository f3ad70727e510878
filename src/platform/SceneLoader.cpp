/*
 * Turns the JSON text of a scene into objects and components, and writes them out again as JSON.
 * Text is parsed under a depth bound, then a Loader works in three passes that must keep their
 * order: it creates the objects with their components, fills the component fields, and binds the
 * button handlers. The passes share a list of pending components whose pointers lead into the
 * document or into merged prefab definitions kept for the load. One budget for the whole load
 * limits how far prefabs and copies can multiply. Problems found in a scene are thrown as
 * SceneError.
 */
#include "platform/SceneLoader.hpp"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>
#include <sstream>
#include <vector>

#include "platform/Animator.hpp"
#include "platform/AudioSource.hpp"
#include "platform/Camera.hpp"
#include "platform/ClipPlayer.hpp"
#include "platform/Collider2D.hpp"
#include "platform/Handlers.hpp"
#include "platform/ParticleEffect.hpp"
#include "platform/Scene.hpp"
#include "platform/SpriteRenderer.hpp"
#include "platform/Ui.hpp"

namespace korvana {

// The map compares with std::less<>, so a string_view is looked up without building a string. Null
// means an unknown type; Loader::AddComponent turns that into an error.
std::unique_ptr<Component> ComponentRegistry::Create(std::string_view type) const {
    auto it = factories_.find(type);
    return it == factories_.end() ? nullptr : it->second();
}

void RegisterEngineComponents(ComponentRegistry& r) {
    r.Register<SpriteRenderer>();
    r.Register<Camera>();
    r.Register<BoxCollider2D>();
    r.Register<CircleCollider2D>();
    r.Register<PolygonCollider2D>();
    r.Register<Animator>();
    r.Register<ClipPlayer>();
    r.Register<ParticleEffect>();
    r.Register<AudioSource>();
    r.Register<Canvas>();
    r.Register<UiRect>();
    r.Register<Image>();
    r.Register<Text>();
    r.Register<WorldText>();
    r.Register<Button>();
}

std::string ReadSceneText(const std::string& path) {
    // With an error_code the test does not throw: a missing path counts as no directory and fails
    // at the open below.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        throw SceneError(path + ": is a folder, not a scene file");
    // Binary mode keeps the bytes as they are on every platform, so a hash of the text does not
    // depend on line-ending conversion.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SceneError(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Json ReadSceneFile(const std::string& path) {
    return ParseSceneText(ReadSceneText(path), path);
}

Json ParseJson(std::string_view text, bool allowComments) {
    // The parser itself keeps no call stack per level, but copying, comparing and destroying
    // a value do; a bound keeps a hostile file from taking the stack.
    auto bounded = [](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxJsonDepth) {
            // Throwing stops the parse at once. Returning false would only drop the value and
            // carry on, giving a scene with silent gaps.
            throw SceneError("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        }
        return true;
    };
    try {
        return Json::parse(text, bounded, /*allow_exceptions=*/true, allowComments);
    } catch (const Json::exception& e) {
        // Syntax, and numbers that JSON allows but a double cannot hold (1e400).
        throw SceneError(std::string("not valid JSON: ") + e.what());
    }
}

Json ParseSceneText(std::string_view text, const std::string& name) {
    try {
        // Comments are allowed: the authored scene explains its tuning where it stands.
        return ParseJson(text, /*allowComments=*/true);
    } catch (const SceneError& e) {
        throw SceneError(name + ": " + e.what());
    }
}

namespace {

// A component that exists but has not had its fields read. `fields` is borrowed, so the JSON it
// points at must stay in place until Run is done.
struct PendingComponent {
    Component* component;
    const Json* fields;
    std::string where;
};

// Loading may cost this many units (JSON values copied from prefabs, objects made) per value
// of the file, so that prefabs and copies cannot blow a small file up into gigabytes; small
// scenes get a floor that any hand-made scene stays far below.
constexpr size_t kUnitsPerValue = 64;
// The floor decides for documents of up to 1562 values (1562 * 64 = 99968); from 1563 values on,
// the product (100032) is larger.
constexpr size_t kLeastUnits = 100000;

// Every value of `j`, itself included. The parse bounds the depth of the recursion.
size_t CountValues(const Json& j) {
    // Keys are not counted, only values: {"a": [1, 2]} gives 4, for the object, the list and the
    // two numbers.
    size_t count = 1;
    if (j.is_structured()) {
        for (const auto& item : j)
            count += CountValues(item);
    }
    return count;
}

// The "name" of an object definition: a text, "Object" when absent.
std::string NameOf(const Json& def, const std::string& where) {
    auto name = def.find("name");
    if (name == def.end())
        return "Object";
    if (!name->is_string())
        throw SceneError(where + ": field \"name\": expected a text");
    return name->get<std::string>();
}

// Serves one load: Run is called once, and the scene, document and registry are held by reference,
// so they must outlive it.
class Loader {
  public:
    Loader(Scene& scene, const Json& doc, const ComponentRegistry& registry, std::string file)
        : scene_(scene),
          doc_(doc),
          registry_(registry),
          file_(std::move(file)),
          unitsLeft_(std::max(kLeastUnits, kUnitsPerValue * CountValues(doc))) {}

    void Run() {
        if (!doc_.is_object())
            throw SceneError(file_ + ": the scene must be a JSON object");
        for (auto it = doc_.begin(); it != doc_.end(); ++it) {
            // Unknown keys are refused rather than skipped, so that a misspelled "prefabs" is
            // reported here and not as a puzzling unknown prefab later.
            if (it.key() != "sortingLayers" && it.key() != "prefabs" && it.key() != "objects") {
                throw SceneError(file_ + ": unknown top-level key \"" + it.key() + "\"");
            }
        }
        if (auto layers = doc_.find("sortingLayers"); layers != doc_.end()) {
            if (!layers->is_array())
                throw SceneError(file_ + ": \"sortingLayers\" must be a list");
            // The file's list replaces the scene's initial "Default" layer; a file that wants that
            // layer must list it.
            scene_.sortingLayers.clear();
            for (const auto& l : *layers) {
                if (!l.is_string())
                    throw SceneError(file_ + ": sorting layer names are texts");
                scene_.sortingLayers.push_back(l.get<std::string>());
            }
        }
        auto objects = doc_.find("objects");
        if (objects == doc_.end() || !objects->is_array()) {
            throw SceneError(file_ + ": \"objects\" must be a list");
        }
        for (const auto& def : *objects)
            CreateEntry(def, nullptr, "");
        // Fields are read only after every object exists, so a field may refer to an object that
        // stands further down in the file. CheckAllUsed then refuses keys that no field took;
        // "type" is exempt because AddComponent has already used it.
        for (auto& p : pending_) {
            FieldVisitor f = FieldVisitor::Loader(*p.fields, scene_, p.where);
            p.component->DeclareFields(f);
            f.CheckAllUsed({"type"});
        }
        // Binding needs the onClick entries, which are themselves fields filled by the loop above,
        // so it cannot be folded into that loop: a handler's target may come later in the list.
        for (auto& p : pending_) {
            if (auto* button = p.component->As<Button>())
                Bind(*button, p.where);
        }
    }

  private:
    // Takes `units` from what the file may cost; `what` says what asked for too much.
    void Spend(size_t units, const std::string& where, const std::string& what) {
        // Compared before subtracting, because an unsigned count below zero would wrap round to a
        // huge budget. Spending exactly what is left is allowed.
        if (units > unitsLeft_) {
            throw SceneError(where + ": " + what +
                             " would make the scene far larger than its file; refused");
        }
        unitsLeft_ -= units;
    }

    // A definition with its prefab (if any) merged under it. Without a prefab that is the
    // definition itself, not a copy: a copy per level would cost the square of the depth.
    const Json& Resolve(const Json& def, const std::string& where, int depth = 0) {
        if (!def.is_object())
            throw SceneError(where + ": an object definition must be a JSON object");
        auto prefab = def.find("prefab");
        // A "set" without a "prefab" is not applied: it stays in the definition, and CreateObject
        // refuses it as an unknown key.
        if (prefab == def.end())
            return def;
        // Ends a chain of prefabs that leads back to itself. The first definition has depth 0, so
        // nine steps from prefab to prefab pass and a tenth is refused.
        if (depth > 8)
            throw SceneError(where + ": prefabs nest too deeply");
        // The document is const, and operator[] on a const Json requires the key to exist, hence
        // the contains() tests before each access.
        const Json* prefabs = doc_.contains("prefabs") ? &doc_["prefabs"] : nullptr;
        if (!prefab->is_string() || !prefabs || !prefabs->contains(prefab->get<std::string>())) {
            throw SceneError(where + ": unknown prefab " + prefab->dump());
        }
        // The base is resolved first, so each level merges over a finished definition that no
        // longer has a "prefab" key.
        const Json& base = Resolve((*prefabs)[prefab->get<std::string>()], where, depth + 1);
        // Paid before the copy is made: a base of 20 values under a definition of 5 costs 25
        // units.
        Spend(CountValues(base) + CountValues(def), where, "prefab " + prefab->dump());
        // Resolved definitions are kept: pending components point into them.
        Json& merged = keep_.emplace_back(base);
        // The merge is shallow: a key replaces the prefab's whole value. A definition with its own
        // "components" therefore loses all of the prefab's components; "set" is the way to change
        // a single field.
        for (auto it = def.begin(); it != def.end(); ++it) {
            if (it.key() != "prefab" && it.key() != "set")
                merged[it.key()] = it.value();
        }
        // Applied after the merge, so paths are followed through the children that the definition
        // itself may have put in.
        if (auto set = def.find("set"); set != def.end())
            ApplySettings(merged, *set, where, depth);
        return merged;
    }

    // "set": [{"path": "Buy/Price", "type": "Text", "field": "text", "value": "300"}] changes
    // one field of a component somewhere inside a prefab copy ("path" "" is the object).
    void ApplySettings(Json& def, const Json& settings, const std::string& where, int depth) {
        // Edits `def` in place, so it must be the merged copy and never a prefab in the document.
        // Entries apply in order, and a later one can overwrite an earlier one.
        if (!settings.is_array())
            throw SceneError(where + ": \"set\" must be a list");
        for (const auto& s : settings) {
            if (!s.is_object() || !s.contains("type") || !s.contains("field") ||
                !s.contains("value")) {
                throw SceneError(where +
                                 ": each \"set\" entry needs \"type\", \"field\" and \"value\"");
            }
            for (const char* key : {"type", "field", "path"}) {
                if (s.contains(key) && !s[key].is_string())
                    throw SceneError(where + ": \"set\" entry: \"" + key + "\" must be a text");
            }
            std::string path = s.value("path", std::string());
            Json* at = &def;
            size_t start = 0;
            // Walks one name per turn. For "Buy/Price", the first turn takes "Buy" and moves start
            // to 4, the second takes "Price" and moves it to 10, past the length of 9. An empty
            // path skips the loop and stays on the object itself.
            while (start < path.size()) {
                size_t slash = path.find('/', start);
                size_t end = slash == std::string::npos ? path.size() : slash;
                std::string part = path.substr(start, end - start);
                start = end + 1;
                Json* next = nullptr;
                if (at->contains("children") && (*at)["children"].is_array()) {
                    for (auto& child : (*at)["children"]) {
                        // A child made from a prefab may get its name and components only from
                        // there, so it is resolved before the comparison. The result replaces the
                        // child, so CreateEntry will not resolve it again.
                        if (child.contains("prefab"))
                            child = Resolve(child, where, depth + 1);
                        // Names are compared as written, before "#" is replaced: the path "Coin#"
                        // finds the entry, and the change reaches all its copies.
                        if (child.is_object() && NameOf(child, where) == part) {
                            next = &child;
                            break;
                        }
                    }
                }
                if (!next)
                    throw SceneError(where + ": \"set\" names no child \"" + path + "\"");
                at = next;
            }
            Json* component = nullptr;
            if (at->contains("components") && (*at)["components"].is_array()) {
                // The search runs to the end, so among several components of the type the last one
                // takes the value.
                for (auto& c : (*at)["components"]) {
                    if (c.is_object() && c.contains("type") && c["type"] == s["type"])
                        component = &c;
                }
            }
            // Only the component has to exist. A field name it does not declare is added here and
            // refused by CheckAllUsed in Run.
            if (!component) {
                throw SceneError(where + ": \"set\" finds no " + s["type"].dump() + " at \"" +
                                 path + "\"");
            }
            (*component)[s["field"].get<std::string>()] = s["value"];
        }
    }

    void CreateEntry(const Json& rawDef, GameObject* parent, const std::string& parentPath) {
        std::string where = file_ + ": object under \"" + parentPath + "\"";
        const Json& def = Resolve(rawDef, where);
        int copies = 1;
        if (auto c = def.find("copies"); c != def.end()) {
            // The range is tested as 64-bit before the narrowing to int below. A count of 0 is
            // valid and makes no object; 2.0 is refused, as it is not stored as an integer.
            if (!c->is_number_integer() || c->get<int64_t>() < 0 ||
                c->get<int64_t>() > std::numeric_limits<int>::max()) {
                throw SceneError(where + ": \"copies\" must be a whole number of at least 0");
            }
            copies = c->get<int>();
            // Checked before making any: each copy makes at least one object per value of its
            // definition's subtree, roughly.
            const size_t each = CountValues(def);
            // Dividing avoids the overflow that copies * each could have, and `each` is at least
            // 1. With 100000 units left and 10 values, 10000 copies pass and 10001 do not. Nothing
            // is spent yet; CreateObject does that.
            if (static_cast<size_t>(copies) > unitsLeft_ / each) {
                throw SceneError(where + ": \"copies\": " + std::to_string(copies) +
                                 " would make the scene far larger than its file; refused");
            }
        }
        for (int i = 1; i <= copies; ++i)
            CreateObject(def, parent, parentPath, i);
    }

    void CreateObject(const Json& def, GameObject* parent, const std::string& parentPath,
                      int copy) {
        // "copies" is listed because the definition still carries it after CreateEntry has acted
        // on it.
        static const std::vector<std::string> kKeys = {"name",       "tag",      "active",
                                                       "position",   "rotation", "scale",
                                                       "components", "children", "copies"};
        std::string name = NameOf(def, file_ + ": object under \"" + parentPath + "\"");
        // Only the first "#" is replaced: the third copy of "Coin#" is "Coin3". An entry without
        // "copies" gets 1.
        if (auto hash = name.find('#'); hash != std::string::npos) {
            name.replace(hash, 1, std::to_string(copy));
        }
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        std::string where = file_ + ": object \"" + path + "\"";
        for (auto it = def.begin(); it != def.end(); ++it) {
            if (std::find(kKeys.begin(), kKeys.end(), it.key()) == kKeys.end()) {
                throw SceneError(where + ": unknown key \"" + it.key() + "\"");
            }
        }
        Spend(1, where, "this object");
        // The scene holds objects through unique_ptr, so this reference stays valid while the
        // children below make its list grow.
        GameObject& go = scene_.CreateObject(name, parent);
        // Reads only the plain values; "components" and "children" are walked by hand below, and
        // the key check above does the work of CheckAllUsed.
        FieldVisitor f = FieldVisitor::Loader(def, scene_, where);
        f("tag", go.tag);
        bool active = true;
        f("active", active);
        Vec3 position{};
        f("position", position);
        go.transform().localPosition = position;
        float rotation = 0;
        f("rotation", rotation);
        go.transform().localEulerAngles = {0, 0, rotation};
        Vec2 scale{1, 1};
        f("scale", scale);
        go.transform().localScale = {scale.x, scale.y, 1};
        if (auto comps = def.find("components"); comps != def.end()) {
            if (!comps->is_array())
                throw SceneError(where + ": \"components\" must be a list");
            Spend(comps->size(), where, "its components");
            for (const auto& c : *comps)
                AddComponent(go, c, where);
        }
        if (auto children = def.find("children"); children != def.end()) {
            if (!children->is_array())
                throw SceneError(where + ": \"children\" must be a list");
            for (const auto& child : *children)
                CreateEntry(child, &go, path);
        }
        // Activation last, so that the whole subtree takes the flag.
        go.SetActive(active);
    }

    void AddComponent(GameObject& go, const Json& c, const std::string& where) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            throw SceneError(where + ": a component needs a \"type\"");
        }
        std::string type = c["type"].get<std::string>();
        auto component = registry_.Create(type);
        if (!component)
            throw SceneError(where + ": unknown component type \"" + type + "\"");
        // The object takes ownership, and the component stays at the same address, so the pending
        // entry can point to it.
        Component& added = go.AddComponent(std::move(component));
        // Kept by pointer into the document, which outlives the load.
        pending_.push_back({&added, &c, where + ": component " + type});
    }

    void Bind(Button& button, const std::string& where) {
        for (auto& b : button.onClick) {
            std::string w = where + ": handler \"" + b.handler + "\"";
            // Split at the first dot: "Shop.Buy" gives the type "Shop" and the method "Buy".
            size_t dot = b.handler.find('.');
            if (dot == std::string::npos)
                throw SceneError(w + ": expected \"Type.Method\"");
            std::string type = b.handler.substr(0, dot);
            std::string method = b.handler.substr(dot + 1);
            // An empty target means the first component of that type anywhere in the scene. A
            // missing target or method stops the load here instead of showing up at the first
            // click.
            Component* target = &FindComponentByType(scene_, type, b.target, w);
            HandlerTable table;
            target->DeclareHandlers(table);
            const HandlerTable::Binder* binder = table.Find(method);
            if (!binder)
                throw SceneError(w + ": " + type + " has no handler " + method);
            FieldVisitor f = FieldVisitor::Loader(Json::object(), scene_, w);
            b.call = (*binder)(*target, b.arg, f);
        }
    }

    Scene& scene_;
    const Json& doc_;
    const ComponentRegistry& registry_;
    std::string file_;
    // A deque, because adding at its end leaves references to earlier elements valid; Resolve's
    // results and the pending `fields` pointers depend on that.
    std::deque<Json> keep_;
    std::vector<PendingComponent> pending_;
    size_t unitsLeft_;
};

}  // namespace

// The document is needed only during the call. An error part-way does not remove the objects
// already created.
void LoadScene(Scene& scene, const Json& document, const ComponentRegistry& registry,
               const std::string& fileName) {
    try {
        Loader(scene, document, registry, fileName).Run();
    } catch (const Json::exception& e) {
        // Every shape is checked where it is read; this is the net under what slips through.
        throw SceneError(fileName + ": " + e.what());
    } catch (const std::bad_alloc&) {
        throw SceneError(fileName + ": too large to load in the memory there is");
    }
}

Component& FindComponentByType(const Scene& scene, std::string_view type, std::string_view path,
                               std::string_view where) {
    // Declared to return a reference although it always throws, so that it fits in the return
    // statements and the conditional expression below.
    auto fail = [&](const std::string& problem) -> Component& {
        throw SceneError(where.empty() ? problem : std::string(where) + ": " + problem);
    };
    auto on = [type](const GameObject& go) -> Component* {
        for (const auto& c : go.Components()) {
            if (c->TypeName() == type)
                return c.get();
        }
        return nullptr;
    };
    const std::string name(type);
    if (!path.empty()) {
        GameObject* go = scene.Find(path);
        if (!go)
            return fail("no object at \"" + std::string(path) + "\"");
        Component* c = on(*go);
        return c ? *c : fail("object \"" + std::string(path) + "\" has no " + name);
    }
    // Goes through objects in creation order and does not look at the active flag, so inactive
    // objects are found too.
    for (const auto& o : scene.Objects()) {
        if (Component* c = on(*o))
            return *c;
    }
    return fail("no " + name + " in the scene");
}

Json DumpComponent(const Component& component) {
    FieldVisitor f = FieldVisitor::Dumper(component.scene());
    // DeclareFields is not const because the same declaration also serves loading. The cast relies
    // on it changing nothing when given a Dumper.
    const_cast<Component&>(component).DeclareFields(f);
    return f.Result();
}

void SetField(Component& component, std::string_view field, const Json& value) {
    // With a single key, an undeclared field name is left unused, and CheckAllUsed turns it into
    // an error.
    Json one = Json::object();
    one[std::string(field)] = value;
    std::string where = component.gameObject().Path() + ": " + std::string(component.TypeName());
    FieldVisitor f = FieldVisitor::Setter(one, component.scene(), where);
    component.DeclareFields(f);
    f.CheckAllUsed({});
}

Json DumpObject(const GameObject& object) {
    Json out = Json::object();
    out["path"] = object.Path();
    out["tag"] = object.tag;
    out["active"] = object.ActiveSelf();
    Vec3 p = object.transform().Position();
    // Taken from Position(), while the loader writes localPosition, so a dump is not meant to be
    // read back as a definition.
    out["position"] = Json::array({p.x, p.y, p.z});
    out["rotation"] = object.transform().localEulerAngles.z;
    out["scale"] = Json::array({object.transform().localScale.x, object.transform().localScale.y});
    Json comps = Json::array();
    for (const auto& c : object.Components()) {
        Json cj = DumpComponent(*c);
        // Set after the dump, so the type name wins over a field declared as "type".
        cj["type"] = std::string(c->TypeName());
        comps.push_back(std::move(cj));
    }
    out["components"] = std::move(comps);
    return out;
}

}  // namespace korvana

// Builds a scene from JSON.
//
//   {"sortingLayers": ["Background", "Default", "Foreground"],
//    "prefabs": {"Coin": {object}},
//    "objects": [{object}, ...]}
//
// An object: {"name", "tag", "active", "position": [x, y(, z)], "rotation": degrees,
// "scale": [x, y], "components": [{"type": "SpriteRenderer", ...fields}], "children": [...]}.
// "prefab": "Coin" starts the object from that prefab (its own keys override the prefab's);
// "copies": N makes N siblings from one entry (a "#" in the name becomes 1, 2, ... N);
// "set": [{"path": "Buy/Price", "type": "Text", "field": "text", "value": "300"}] changes a
// field of a component inside the copy of a prefab.
//
// Everything wrong in a file (syntax, an unknown type or field, a missing object, sprite or
// handler, a value of the wrong type) is refused with a SceneError that names the file, the
// object path and the field.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Fields.hpp"

namespace korvana {

class Scene;

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    template <class T>
    void Register() {
        factories_[T::kTypeName] = [] { return std::make_unique<T>(); };
    }
    std::unique_ptr<Component> Create(std::string_view type) const;
    bool Knows(std::string_view type) const { return factories_.count(std::string(type)) != 0; }

  private:
    std::map<std::string, Factory, std::less<>> factories_;
};

// The engine's own component types.
void RegisterEngineComponents(ComponentRegistry& registry);

// Loads objects and components into `scene` and binds the buttons; the caller then builds it.
void LoadScene(Scene& scene, const Json& document, const ComponentRegistry& registry,
               const std::string& fileName);
// Reads and parses a file, reporting syntax errors with the file name and position. Scene
// files may carry // and /* */ comments.
Json ReadSceneFile(const std::string& path);
// The file's text as it stands (a replay names the scene by a hash of it).
std::string ReadSceneText(const std::string& path);
Json ParseSceneText(std::string_view text, const std::string& name);
// Any JSON text the game reads from outside (scene files, driver lines): syntax errors,
// numbers no double holds and nesting deeper than kMaxJsonDepth throw SceneError.
constexpr int kMaxJsonDepth = 100;
Json ParseJson(std::string_view text, bool allowComments = false);

// The first component whose type is named `type` on the object at `path`, or anywhere in the
// scene when `path` is empty. Throws SceneError, its message led by `where` when given.
Component& FindComponentByType(const Scene& scene, std::string_view type, std::string_view path,
                               std::string_view where = {});

// The declared fields of a component as JSON, under their declared names.
Json DumpComponent(const Component& component);
// Sets one declared field from a JSON value, run-time state too (the driver's "set");
// throws SceneError.
void SetField(Component& component, std::string_view field, const Json& value);
// An object with its transform, active flag and every component's fields.
Json DumpObject(const GameObject& object);

}  // namespace korvana

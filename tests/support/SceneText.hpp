// Scenes in tests are JSON text, written as the shipped scene files are and kept beside the
// test that reads them. A fixture that several tests share is text too; a test adds objects of
// its own to it, or writes its own fields over one part of it, in text as well.
//
//   SceneOf({kRun, R"({"name": "Rock", "tag": "Obstacle"})"})
//   Patched(kSub, "/components/3", R"({"maxDepth": -2})")
//   Filled(R"({"maxDepth": @bottom})", {{"@bottom", c.bottom}})   // a value from a test's case
#pragma once

#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Fields.hpp"

namespace korvana::testing {

// A scene of the given root objects: each piece is one JSON object, or several separated by
// commas; empty pieces are left out. `prefabs`, a JSON object, names the scene's prefabs.
inline std::string SceneOf(std::initializer_list<std::string_view> objects,
                           std::string_view prefabs = "") {
    std::string scene = "{";
    if (!prefabs.empty())
        scene.append(R"("prefabs": )").append(prefabs).append(", ");
    scene += R"("objects": [)";
    const char* separator = "";
    for (std::string_view piece : objects) {
        if (piece.empty())
            continue;
        scene.append(separator).append(piece);
        separator = ", ";
    }
    return scene + "]}";
}

// `json` with the fields of `patch` (a JSON object) written over the object that `pointer` (a
// JSON pointer, such as "/components/3") names in it.
inline std::string Patched(std::string_view json, const std::string& pointer,
                           std::string_view patch) {
    Json doc = Json::parse(json);
    doc[Json::json_pointer(pointer)].update(Json::parse(patch));
    return doc.dump();
}

// A value a test writes into scene text: a number (a whole one without a fraction, so that
// counts stay whole numbers) or a text.
struct SceneValue {
    SceneValue(double number)
        : json(number == std::floor(number) && std::abs(number) < 1e15
                   ? std::to_string(static_cast<long long>(number))
                   : Json(number).dump()) {}
    SceneValue(const std::string& text) : json(Json(text).dump()) {}
    SceneValue(const char* text) : json(Json(text).dump()) {}
    std::string json;
};

// `text` with every place held for a value (a name such as "@speed") holding that value.
inline std::string Filled(std::string text,
                          std::initializer_list<std::pair<std::string_view, SceneValue>> values) {
    for (const auto& [name, value] : values) {
        size_t at = text.find(name);
        if (at == std::string::npos)
            throw std::logic_error("the scene text holds no place for " + std::string(name));
        for (; at != std::string::npos; at = text.find(name, at + value.json.size()))
            text.replace(at, name.size(), value.json);
    }
    return text;
}

}  // namespace korvana::testing

/*
 * Builds the four kinds of field visitor and does the parts of a field pass that need no template:
 * errors, log lines and turning names into scene objects or assets. A component's DeclareFields
 * runs against a visitor, whose templates in the header call back here to resolve references. Bad
 * input throws SceneError, while an unset reference or a duration that is not positive only gets a
 * log line.
 */
#include "platform/Fields.hpp"

#include <algorithm>

#include "platform/Log.hpp"
#include "platform/Scene.hpp"

namespace korvana {

FieldVisitor FieldVisitor::Loader(const Json& source, const Scene& scene, std::string where) {
    if (!source.is_object())
        throw SceneError(where + ": expected an object");
    // The visitor keeps this pointer and the scene reference, so both must outlive it.
    return FieldVisitor(Mode::Load, &source, scene, std::move(where));
}

FieldVisitor FieldVisitor::Setter(const Json& source, const Scene& scene, std::string where) {
    // Goes through Loader for the same object check; the mode then lets State fields through.
    FieldVisitor f = Loader(source, scene, std::move(where));
    f.mode_ = Mode::Set;
    return f;
}

FieldVisitor FieldVisitor::Dumper(const Scene& scene) {
    return FieldVisitor(Mode::Dump, nullptr, scene, "");
}

FieldVisitor FieldVisitor::Checker(const Scene& scene) {
    return FieldVisitor(Mode::Check, nullptr, scene, "");
}

void ReportField(const Component& owner, std::string_view field, std::string_view problem) {
    owner.scene().GetLog().Write(std::string(owner.TypeName()) + " on \"" +
                                 owner.gameObject().Path() + "\": \"" + std::string(field) + "\" " +
                                 std::string(problem));
}

void ReportNotPositive(const Component& owner,
                       std::initializer_list<std::pair<std::string_view, float>> durations) {
    for (const auto& [field, seconds] : durations) {
        // Negated so that NaN, which fails every ordered comparison, is reported too.
        if (!(seconds > 0))
            ReportField(owner, field, "must be greater than 0, not " + std::to_string(seconds));
    }
}

void ReportUnsetReferences(Component& component) {
    FieldVisitor f = FieldVisitor::Checker(component.scene());
    // In Check mode plain and State fields return at once, so the visitor looks only at Ref ones.
    component.DeclareFields(f);
    for (const std::string& field : f.UnsetReferences())
        ReportField(component, field, "is not set in the scene; what needs it is skipped");
}

void FieldVisitor::Fail(std::string_view field, std::string_view problem) const {
    throw SceneError(where_ + ": field \"" + std::string(field) + "\": " + std::string(problem));
}

void FieldVisitor::CheckAllUsed(std::initializer_list<std::string_view> ignore) const {
    // Dump and Check have no source to walk.
    if (mode_ != Mode::Load && mode_ != Mode::Set)
        return;
    // used_ fills as DeclareFields runs, so this must come after it; before, every key outside
    // `ignore` would count as unknown.
    for (auto it = source_->begin(); it != source_->end(); ++it) {
        const std::string& key = it.key();
        bool skip = std::find(ignore.begin(), ignore.end(), key) != ignore.end() ||
                    std::find(used_.begin(), used_.end(), key) != used_.end();
        if (!skip)
            throw SceneError(where_ + ": unknown field \"" + key + "\"");
    }
}

std::string FieldVisitor::PathOf(const GameObject* go) {
    return go ? go->Path() : std::string();
}

GameObject* FieldVisitor::ResolveObject(std::string_view field, const Json& j) const {
    if (j.is_null())
        return nullptr;
    if (!j.is_string())
        Fail(field, "expected the path of an object");
    std::string path = j.get<std::string>();
    GameObject* go = scene_.Find(path);
    if (!go)
        Fail(field, "no object at \"" + path + "\"");
    return go;
}

template <class Asset>
const Asset* FieldVisitor::ResolveAsset(std::string_view field, const Json& j) const {
    constexpr bool kSprite = std::is_same_v<Asset, Sprite>;
    const std::string kind = kSprite ? "sprite" : "sound clip";
    if (j.is_null())
        return nullptr;
    if (!j.is_string())
        Fail(field, "expected a " + kind + " name");
    const std::string name = j.get<std::string>();
    const Asset* asset = nullptr;
    if constexpr (kSprite) {
        asset = scene_.Assets().FindSprite(name);
    } else {
        asset = scene_.Assets().FindClip(name);
    }
    if (!asset)
        Fail(field, "no " + kind + " named \"" + name + "\"");
    return asset;
}

// The template's body is in this file, so the header's Read can link only against the types
// instantiated here; a further asset type needs its own line.
template const Sprite* FieldVisitor::ResolveAsset<Sprite>(std::string_view, const Json&) const;
template const AudioClip* FieldVisitor::ResolveAsset<AudioClip>(std::string_view,
                                                                const Json&) const;

}  // namespace korvana

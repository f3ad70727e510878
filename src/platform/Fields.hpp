// Declared fields: each component lists its fields once, in DeclareFields, and the same
// list serves the scene loader (JSON in), the dump (JSON out) and the driver's "set".
//
//   void DeclareFields(FieldVisitor& f) override {
//       f("speedIncreaseRate", speedIncreaseRate);   // tuning: a number
//       f("movingLayers", movingLayers);             // ["World/Rocks", "World/Coins"]
//       f.Ref("hangar", hangar);                     // "World/Hangar", which the scene must set
//       f.State("distance", distance);               // kept by the script as it plays
//   }
//
// A reference declared with Ref that the scene leaves unset (null, or a null entry of a
// list) gets one line in the log once the scene is built; the script skips what needed it.
// State is dumped and set by the driver like any field, but a scene file that sets it is
// refused: the script sets it itself, at set-up or as it plays.
//
// Values in JSON: numbers and booleans as such; strings; Vec2/Vec3 as [x, y(, z)]; colours
// as [r, g, b(, a)] or "#rrggbb(aa)"; sprites and clips by name; objects by path from the
// roots; a component by the path of the object it is on (the first component of the field's
// type there); enumerations by member name or number; lists as arrays.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Assets.hpp"
#include "platform/Component.hpp"
#include "platform/EnumNames.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"

namespace korvana {

using Json = nlohmann::json;

// A scene file or driver command that cannot be applied; the message names where and why.
class SceneError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class FieldVisitor {
  public:
    // Load: a scene file fills fields (state refused). Set: the driver fills any field.
    // Dump: writes each field into Result(). Check: notes the references left unset.
    enum class Mode { Load, Set, Dump, Check };

    // Load and Set fill fields from `source`, which must be a JSON object; unknown keys are
    // reported by CheckAllUsed.
    static FieldVisitor Loader(const Json& source, const Scene& scene, std::string where);
    static FieldVisitor Setter(const Json& source, const Scene& scene, std::string where);
    static FieldVisitor Dumper(const Scene& scene);
    static FieldVisitor Checker(const Scene& scene);

    template <class T>
    void operator()(std::string_view name, T& value);
    // A pointer, or a list of them, that the scene must set.
    template <class T>
    void Ref(std::string_view name, T& value);
    template <class T>
    void State(std::string_view name, T& value);

    Mode GetMode() const { return mode_; }
    const Json& Result() const { return out_; }
    // Check: the references found unset, by name ("powerupButtons[2]" for a list's entry).
    const std::vector<std::string>& UnsetReferences() const { return unset_; }
    // Throws SceneError naming the first key that no field took (keys in `ignore` aside).
    void CheckAllUsed(std::initializer_list<std::string_view> ignore) const;
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;

    // Codec entry points, public so that codecs of composite types can recurse.
    template <class T>
    void Read(std::string_view field, const Json& j, T& value) const;
    template <class T>
    Json Write(const T& value) const;

  private:
    FieldVisitor(Mode mode, const Json* source, const Scene& scene, std::string where)
        : mode_(mode), source_(source), scene_(scene), where_(std::move(where)) {}

    GameObject* ResolveObject(std::string_view field, const Json& j) const;
    // A Sprite or an AudioClip by name.
    template <class Asset>
    const Asset* ResolveAsset(std::string_view field, const Json& j) const;
    static std::string PathOf(const GameObject* go);

    Mode mode_;
    const Json* source_;
    const Scene& scene_;
    std::string where_;
    Json out_ = Json::object();
    std::vector<std::string> used_;
    std::vector<std::string> unset_;
};

// One log line naming the component's type, its object and the field.
void ReportField(const Component& owner, std::string_view field, std::string_view problem);
// Durations and periods must be greater than 0: a line for each that is not (the routine that
// counts one simply finishes at its first step with time in it).
void ReportNotPositive(const Component& owner,
                       std::initializer_list<std::pair<std::string_view, float>> durations);
// Called by the scene once it is built: a line for each reference the component's scene left
// unset.
void ReportUnsetReferences(Component& component);

// Plain structs inside fields (an animator's motions) declare their own fields too.
template <class T>
concept DeclaresFields = !std::is_base_of_v<Component, T> && requires(T & t, FieldVisitor& f) {
    t.DeclareFields(f);
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

// Whether a whole number of JSON fits the integer type T: JSON keeps numbers above the
// signed 64-bit range as unsigned ones, and either kind converts silently when it does not fit.
template <class T>
bool FitsIn(const Json& j) {
    if (j.is_number_unsigned())
        return j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    const auto v = j.get<int64_t>();
    if constexpr (std::is_signed_v<T>) {
        return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
    } else {
        return v >= 0 && static_cast<uint64_t>(v) <= std::numeric_limits<T>::max();
    }
}

template <class T>
void FieldVisitor::operator()(std::string_view name, T& value) {
    if (mode_ == Mode::Check)
        return;
    if (mode_ == Mode::Dump) {
        out_[std::string(name)] = Write(value);
        return;
    }
    auto it = source_->find(std::string(name));
    if (it == source_->end())
        return;  // absent: the field keeps its default
    used_.emplace_back(name);
    Read(name, *it, value);
}

template <class T>
void FieldVisitor::Ref(std::string_view name, T& value) {
    if (mode_ != Mode::Check) {
        (*this)(name, value);
        return;
    }
    if constexpr (std::is_pointer_v<T>) {
        if (!value)
            unset_.emplace_back(name);
    } else {
        static_assert(IsVector<T>::value || IsStdArray<T>::value,
                      "a reference is a pointer or a list of pointers");
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i])
                unset_.push_back(std::string(name) + "[" + std::to_string(i) + "]");
        }
    }
}

template <class T>
void FieldVisitor::State(std::string_view name, T& value) {
    if (mode_ == Mode::Load && source_->contains(std::string(name)))
        Fail(name, "is run-time state the game keeps itself; a scene file cannot set it");
    (*this)(name, value);
}

template <class T>
void FieldVisitor::Read(std::string_view field, const Json& j, T& value) const {
    if constexpr (std::is_same_v<T, Json>) {
        value = j;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean())
            Fail(field, "expected true or false");
        value = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamesEveryMember<T>(), "EnumNames must name every member, in order");
        const auto& names = EnumNames<T>::kNames;
        if (j.is_number_integer()) {
            if (!FitsIn<size_t>(j) || j.get<size_t>() >= names.size())
                Fail(field, "enumeration value out of range");
            value = static_cast<T>(j.get<size_t>());
            return;
        }
        if (j.is_string()) {
            for (size_t i = 0; i < names.size(); ++i) {
                if (j.get<std::string>() == names[i]) {
                    value = static_cast<T>(i);
                    return;
                }
            }
        }
        Fail(field, "expected one of the enumeration's member names");
    } else if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer())
            Fail(field, "expected a whole number");
        if (!FitsIn<T>(j))
            Fail(field, "the number is out of range for this field");
        value = j.get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number())
            Fail(field, "expected a number");
        // A double beyond a float's range would turn into infinity.
        if (std::abs(j.get<double>()) > std::numeric_limits<T>::max())
            Fail(field, "the number is out of range for this field");
        value = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string())
            Fail(field, "expected a text");
        value = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>) {
        constexpr size_t n = std::is_same_v<T, Vec2> ? 2 : 3;
        if (!j.is_array() || j.size() < 2 || j.size() > n)
            Fail(field, "expected [x, y] numbers");
        float parts[3] = {0, 0, 0};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number())
                Fail(field, "expected numbers in the vector");
            Read(field, j[i], parts[i]);
        }
        if constexpr (n == 2) {
            value = Vec2{parts[0], parts[1]};
        } else {
            value = Vec3{parts[0], parts[1], parts[2]};
        }
    } else if constexpr (std::is_same_v<T, Color>) {
        if (j.is_string()) {
            std::string s = j.get<std::string>();
            unsigned r = 0, g = 0, b = 0, a = 255;
            int n = (s.size() == 7 || s.size() == 9) && s[0] == '#'
                        ? std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a)
                        : 0;
            if (n < 3)
                Fail(field, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
            value = Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            float parts[4] = {1, 1, 1, 1};
            for (size_t i = 0; i < j.size(); ++i) {
                if (!j[i].is_number())
                    Fail(field, "expected numbers in the colour");
                Read(field, j[i], parts[i]);
            }
            value = Color{parts[0], parts[1], parts[2], parts[3]};
        } else {
            Fail(field, "expected a colour");
        }
    } else if constexpr (std::is_same_v<T, const Sprite*> || std::is_same_v<T, const AudioClip*>) {
        value = ResolveAsset<std::remove_const_t<std::remove_pointer_t<T>>>(field, j);
    } else if constexpr (std::is_same_v<T, GameObject*>) {
        value = ResolveObject(field, j);
    } else if constexpr (std::is_pointer_v<T> &&
                         std::is_base_of_v<Component, std::remove_pointer_t<T>>) {
        GameObject* go = ResolveObject(field, j);
        if (!go) {
            value = nullptr;
            return;
        }
        value = go->GetComponent<std::remove_pointer_t<T>>();
        if (!value) {
            Fail(field, "object \"" + PathOf(go) + "\" has no component of the field's type");
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array())
            Fail(field, "expected a list");
        value.clear();
        value.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            Read(field, j[i], value[i]);
    } else if constexpr (IsStdArray<T>::value) {
        if (!j.is_array() || j.size() != value.size()) {
            Fail(field, "expected a list of " + std::to_string(value.size()) + " entries");
        }
        for (size_t i = 0; i < j.size(); ++i)
            Read(field, j[i], value[i]);
    } else if constexpr (IsSharedPtr<T>::value) {
        if (j.is_null()) {
            value.reset();
            return;
        }
        if (!value)
            value = std::make_shared<typename T::element_type>();
        Read(field, j, *value);
    } else if constexpr (DeclaresFields<T>) {
        if (!j.is_object())
            Fail(field, "expected an object");
        FieldVisitor inner(mode_, &j, scene_, where_ + ": field \"" + std::string(field) + "\"");
        value.DeclareFields(inner);
        inner.CheckAllUsed({});
    } else {
        static_assert(sizeof(T) == 0, "no field codec for this type");
    }
}

template <class T>
Json FieldVisitor::Write(const T& value) const {
    if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamesEveryMember<T>(), "EnumNames must name every member, in order");
        const auto& names = EnumNames<T>::kNames;
        auto i = static_cast<size_t>(value);
        return i < names.size() ? Json(names[i]) : Json(static_cast<int>(value));
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return Json::array({value.x, value.y});
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return Json::array({value.x, value.y, value.z});
    } else if constexpr (std::is_same_v<T, Color>) {
        return Json::array({value.r, value.g, value.b, value.a});
    } else if constexpr (std::is_same_v<T, const Sprite*> || std::is_same_v<T, const AudioClip*>) {
        return value ? Json(value->name) : Json(nullptr);
    } else if constexpr (std::is_same_v<T, GameObject*>) {
        return value ? Json(PathOf(value)) : Json(nullptr);
    } else if constexpr (std::is_pointer_v<T> &&
                         std::is_base_of_v<Component, std::remove_pointer_t<T>>) {
        return value ? Json(PathOf(&value->gameObject())) : Json(nullptr);
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        Json out = Json::array();
        for (const auto& v : value)
            out.push_back(Write(v));
        return out;
    } else if constexpr (IsSharedPtr<T>::value) {
        return value ? Write(*value) : Json(nullptr);
    } else if constexpr (DeclaresFields<T>) {
        FieldVisitor inner(Mode::Dump, nullptr, scene_, where_);
        const_cast<T&>(value).DeclareFields(inner);
        return inner.Result();
    } else {
        static_assert(sizeof(T) == 0, "no field codec for this type");
    }
}

}  // namespace korvana

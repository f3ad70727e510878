// Enumerations that appear in fields specialise EnumNames with their member names, in
// order, and the field code checks at compile time that the table names every member: a
// member added without a name, or a name left over, stops the build.
//
//   template <>
//   struct EnumNames<PlayerState> {
//       static constexpr std::array<const char*, 2> kNames{"Enabled", "Disabled"};
//   };
#pragma once

#include <cstddef>
#include <string_view>

namespace korvana {

template <class E>
struct EnumNames;

// Whether `V` is a declared member of its enumeration. The compiler spells a member by its
// name in a function's signature, and any other value as a cast, "(E)5".
template <auto V>
constexpr bool IsDeclaredMember() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr size_t at = signature.rfind("V = ");
    return at != std::string_view::npos && signature[at + 4] != '(';
}

// The members are numbered from 0 up, one name each.
template <class E>
constexpr bool NamesEveryMember() {
    constexpr size_t count = EnumNames<E>::kNames.size();
    return count > 0 && IsDeclaredMember<static_cast<E>(count - 1)>() &&
           !IsDeclaredMember<static_cast<E>(count)>();
}

}  // namespace korvana

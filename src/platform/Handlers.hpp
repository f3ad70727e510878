// Button handlers. A script lists the methods its buttons may call, by name:
//
//   void DeclareHandlers(HandlerTable& h) override {
//       h.Add("PauseButton", &GUIManager::PauseButton);     // no argument
//       h.Add("BuySpeed", &GUIManager::BuySpeed);           // BuySpeed(Text* priceTag)
//   }
//
// and a button in the scene file names one: {"handler": "GUIManager.BuySpeed",
// "arg": "UI/Shop/Speed/Price"}. The argument is resolved once, when the scene is built;
// a component argument is the first component of the method's parameter type on the object
// at that path, an int or a text argument is given as such.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Fields.hpp"

namespace korvana {

class HandlerTable {
  public:
    // Turns the JSON argument into a bound call, or throws SceneError through `fields`.
    using Binder = std::function<std::function<void()>(Component& self, const Json& arg,
                                                       const FieldVisitor& fields)>;

    template <class Self>
    void Add(std::string_view name, void (Self::*method)()) {
        entries_.push_back(
            {std::string(name), [method](Component& self, const Json&, const FieldVisitor&) {
                 Self* s = static_cast<Self*>(&self);
                 return std::function<void()>([s, method] { (s->*method)(); });
             }});
    }

    template <class Self, class Arg>
    void Add(std::string_view name, void (Self::*method)(Arg)) {
        entries_.push_back(
            {std::string(name), [method, name = std::string(name)](Component& self, const Json& arg,
                                                                   const FieldVisitor& fields) {
                 Self* s = static_cast<Self*>(&self);
                 std::decay_t<Arg> value{};
                 fields.Read(name, arg, value);
                 return std::function<void()>([s, method, value] { (s->*method)(value); });
             }});
    }

    const Binder* Find(std::string_view name) const {
        for (const auto& e : entries_) {
            if (e.name == name)
                return &e.binder;
        }
        return nullptr;
    }

  private:
    struct Entry {
        std::string name;
        Binder binder;
    };
    std::vector<Entry> entries_;
};

}  // namespace korvana

// Guarded operations on the interface's screen elements. Every element is authored in the
// scene; one the scene leaves out is reported once at set-up (GUIManager::Awake) and then
// simply skipped here, so a half-built screen still plays.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.hpp"

namespace korvana {

inline void SetParameter(Animator* animator, std::string_view parameter, bool value) {
    if (animator)
        animator->SetBool(parameter, value);
}

inline bool Parameter(const Animator* animator, std::string_view parameter) {
    return animator && animator->GetBool(parameter);
}

inline void SetObjectActive(GameObject* object, bool active) {
    if (object)
        object->SetActive(active);
}

// A menu is the scene object that carries its animator.
inline void SetMenuActive(Animator* menu, bool active) {
    if (menu)
        menu->gameObject().SetActive(active);
}

inline bool MenuActive(const Animator* menu) {
    return menu && menu->gameObject().ActiveSelf();
}

inline void SetLabel(Text* label, std::string text) {
    if (label)
        label->text = std::move(text);
}

inline void SetLabel(WorldText* label, std::string text) {
    if (label)
        label->text = std::move(text);
}

// The text label on the named child, or null.
inline Text* ChildLabel(const GameObject* parent, std::string_view childName) {
    GameObject* child = parent ? parent->Find(childName) : nullptr;
    return child ? child->GetComponent<Text>() : nullptr;
}

// Shows sprite `index` of `sprites`; a list shorter than the roles it serves leaves the
// image as it is.
inline void ShowSprite(Image* image, const std::vector<const Sprite*>& sprites, size_t index) {
    if (image && index < sprites.size())
        image->sprite = sprites[index];
}

}  // namespace korvana

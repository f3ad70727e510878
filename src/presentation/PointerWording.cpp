/*
 * Swaps the label's text once at start; an empty mouseText keeps the authored wording.
 */
#include "presentation/PointerWording.hpp"

namespace korvana {

void PointerWording::Start() {
    Text* label = gameObject().GetComponent<Text>();
    if (label && scene().GetInput().mouseFirst && !mouseText.empty())
        label->text = mouseText;
}

}  // namespace korvana

// The alert stand-in: an in-game dialog with the title, the message and an OK button. A second
// alert while one is up replaces its words.
#pragma once

#include "platform/Services.hpp"
#include "platform/standins/Overlay.hpp"

namespace korvana {

class DialogAlert : public AlertService {
  public:
    explicit DialogAlert(Overlay& overlay) : overlay_(overlay) {}
    // Makes the dialog; the overlay must be attached.
    void BuildPanel();

    void Alert(std::string_view title, std::string_view message) override;

  private:
    Overlay& overlay_;
    GameObject* panel_ = nullptr;
    Text* title_ = nullptr;
    Text* message_ = nullptr;
};

}  // namespace korvana

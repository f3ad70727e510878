/*
 * Builds one modal panel and reuses it for each alert, so BuildPanel has to run before Alert,
 * which writes through the label pointers.
 */
#include "platform/standins/DialogAlert.hpp"

#include <string>

namespace korvana {

void DialogAlert::BuildPanel() {
    panel_ = &overlay_.AddModalPanel("Alert", {640, 320});
    title_ = &overlay_.AddLabel(*panel_, "Title", {0, 100}, {580, 56}, 38, overlay_colours::kTitle);
    message_ = &overlay_.AddLabel(*panel_, "Message", {0, 10}, {560, 110}, 28);
    GameObject* panel = panel_;
    overlay_.AddButton(*panel_, "OK", "OK", {0, -100}, {180, Overlay::kButtonHeight},
                       [this, panel] { overlay_.Hide(*panel); });
}

void DialogAlert::Alert(std::string_view title, std::string_view message) {
    // Before the overlay is attached the alert is dropped, and its message survives only in the
    // log line.
    if (!overlay_.CanShow("alert \"" + std::string(message) + "\""))
        return;
    title_->text = std::string(title);
    message_->text = std::string(message);
    overlay_.Show(*panel_);
}

}  // namespace korvana

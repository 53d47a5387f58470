/*
 * Builds a button by passing its skin to the inherited icon handling.
 */
#include "engine/ui/gpu/BundleButton.h"

namespace zentrove {

BundleButton::BundleButton(platform::display::DisplayObjectPtr skin, const std::string&, const std::string&) {
    setDefaultIcon(std::move(skin));
}

}  // namespace zentrove

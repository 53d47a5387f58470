#pragma once
#include <string>

#include "engine/ui/gpu/QELButton.h"

namespace zentrove {

// The button a GPU bundle makes for each of its button entries: the skin
// drawn from the entry is its default (and only) icon.
class BundleButton : public QELButton {
public:
    // text and textFont are accepted and not used.
    explicit BundleButton(platform::display::DisplayObjectPtr skin, const std::string& text = "",
                          const std::string& textFont = "");
    std::string className() const override { return "BundleButton"; }

    // The bundle entry it was made from.
    std::string classLink;
};

}  // namespace zentrove

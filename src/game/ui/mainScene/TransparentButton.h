#pragma once
#include <memory>

#include "platform/ui/Button.h"

namespace zentrove {

// An invisible tap area: a rectangle of the given size at alpha 0 as the face.
class TransparentButton : public platform::ui::Button {
public:
    TransparentButton(double width, double height);
    std::string className() const override { return "TransparentButton"; }
};

using TransparentButtonPtr = std::shared_ptr<TransparentButton>;

}  // namespace zentrove

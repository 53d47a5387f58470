/*
 * Makes an unseen but tappable button by using a fully transparent quad as its default icon.
 */
#include "game/ui/mainScene/TransparentButton.h"

#include "platform/display/gpu/Quad.h"

namespace zentrove {

TransparentButton::TransparentButton(double width, double height) {
    auto face = std::make_shared<platform::gpu::Quad>(width, height);
    face->setAlpha(0);
    setDefaultIcon(face);
}

}  // namespace zentrove

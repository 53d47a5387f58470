#pragma once
#include "platform/display/gpu/Image.h"

namespace zentrove::platform::gpu {

// A vector shape of a bundle, drawn once into the bundle's atlas by the packer
// and shown as an image.
class ShapeImage : public Image {
public:
    using Image::Image;
    std::string className() const override { return "ShapeImage"; }
};

}  // namespace zentrove::platform::gpu

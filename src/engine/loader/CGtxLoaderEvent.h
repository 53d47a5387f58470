#pragma once
#include <string>

#include "platform/Bytes.h"
#include "platform/Event.h"

namespace zentrove {

// The outcome of a compressed-texture read; no bytes for "image_err".
class CGtxLoaderEvent : public platform::Event {
public:
    CGtxLoaderEvent(const std::string& type, platform::SharedBytes gtxData)
        : platform::Event(type, false), gtxData(std::move(gtxData)) {}

    platform::SharedBytes gtxData;
};

}  // namespace zentrove

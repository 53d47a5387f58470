#pragma once
#include <memory>

#include "engine/module/ParamRef.h"
#include "platform/Json.h"

namespace zentrove {

class UserCardData;

// What a deck-editor cell announces on every press and release. Each cell owns
// one and changes it in place, so a listener sees the same object each time;
// it travels on the bus as a reference (ParamRef).
struct CardItemSelectData {
    bool itemDown = false;
    bool itemUp = false;
    std::shared_ptr<UserCardData> userCard;

    // The announcement an event's data refers to; none for anything else.
    static std::shared_ptr<CardItemSelectData> of(const Json& data) { return ParamRef::get<CardItemSelectData>(data); }
};

}  // namespace zentrove

#pragma once
#include <memory>

#include "platform/Subscription.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

namespace zentrove {

// The application's top classic sprite. Making it runs the whole start in a
// fixed order: error reporting, analytics, the engine started on this sprite,
// the event log, the first-run event and the channel SDK with its listener.
class Zentrove : public platform::display::Sprite {
public:
    static constexpr const char* DEFAULT_FILE = "asset/Default.jpg";

    // Makes the entry on the stage and runs the start.
    static std::shared_ptr<Zentrove> create(platform::display::DisplayObjectContainer& stage);

    // The splash picture (a JPEG in the application folder), decoded anew on
    // each call; none when it is missing or does not decode.
    static std::shared_ptr<platform::display::BitmapData> Default();

    Zentrove();
    std::string className() const override { return "Zentrove"; }

private:
    void startUp();

    // The runtime's uncaught errors go to the error reporter while the entry lives.
    platform::Subscription _uncaughtErrors;
};

}  // namespace zentrove

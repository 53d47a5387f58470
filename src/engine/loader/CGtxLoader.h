#pragma once
#include <memory>
#include <string>

#include "platform/EventDispatcher.h"
#include "platform/Guard.h"

namespace zentrove {

// Reads the bytes of a compressed GPU texture through the resource update.
// Every call starts another read, and each read ends in one "image_complete"
// (the bytes) or "image_err".
class CGtxLoader : public platform::EventDispatcher, public std::enable_shared_from_this<CGtxLoader> {
public:
    static inline const std::string EVENT_COMPLETE = "image_complete";
    static inline const std::string EVENT_ERROR = "image_err";

    void loadImage(const std::string& fileName, bool onlyFromLocal = false);
    const std::string& source() const { return _source; }

protected:
    std::string _source;

private:
    platform::Guard _guard;
};

using CGtxLoaderPtr = std::shared_ptr<CGtxLoader>;

}  // namespace zentrove

#pragma once
#include <functional>

#include "platform/Json.h"

namespace zentrove {

// What the shop module offers to callers outside its screen: buying and
// opening a card package. The callback gets the whole success reply; on a
// failure the shop shows its own dialogs and the callback is not called.
class ShopPackageOpener {
public:
    using Opened = std::function<void(const Json& reply)>;
    virtual ~ShopPackageOpener() = default;
    virtual void openCardPackage(int packageId, Opened callback, int numOpen = 1) = 0;
};

}  // namespace zentrove

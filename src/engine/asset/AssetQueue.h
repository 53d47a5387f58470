#pragma once
#include <functional>
#include <vector>

#include "engine/asset/AssetQueueStruct.h"

namespace zentrove {

// A batch of requests parked while a queue ran: the progress function of the
// loadQueue call that parked it and its enqueueInGroup calls in call order.
struct AssetQueue {
    std::function<void(double ratio)> onProgress;
    std::vector<AssetQueueStruct> resourceQueue;
};

}  // namespace zentrove

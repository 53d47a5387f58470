#pragma once
#include <string>
#include <vector>

namespace zentrove {

// One enqueueInGroup call made while a queue ran: the group and its paths in argument order.
struct AssetQueueStruct {
    std::string group;
    std::vector<std::string> Assets;
};

}  // namespace zentrove

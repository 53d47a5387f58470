#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace zentrove::platform {

using Bytes = std::vector<uint8_t>;
// Bytes handed between loaders without copying; null stands for "none".
using SharedBytes = std::shared_ptr<const Bytes>;

}  // namespace zentrove::platform

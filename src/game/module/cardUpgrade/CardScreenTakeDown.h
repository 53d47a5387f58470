#pragma once
#include <memory>

namespace zentrove {

class QCpuGpuScene;
class QCpuLayer;
class CardUpgradeViewGpu;

// Takes down a card screen of a CPU half and the shared GPU list half. A pushed scene still on the stack leaves
// through the director, which disposes both halves; one never pushed, or taken off by others, has its halves taken
// down here. The GPU half's disposal gives back its use of the list's bundle.
void takeDownCardScreen(const std::shared_ptr<QCpuGpuScene>& scene, bool pushed, QCpuLayer* view,
                        CardUpgradeViewGpu* gpu);

}  // namespace zentrove

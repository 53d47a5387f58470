#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Json.h"

namespace zentrove {

class HeadView;

// Four head slots on the row art's "cardMC1" to "cardMC4"; a row shorter than
// four hides the slots it does not fill.
class HeadGroup : public QCpuLayer {
public:
    static constexpr int SLOTS = 4;

    explicit HeadGroup(DisplayObjectPtr clip);
    std::string className() const override { return "HeadGroup"; }

    void refresh(const Json& row);
    const std::vector<std::shared_ptr<HeadView>>& slots() const { return _slots; }

private:
    DisplayObjectPtr _clip;
    std::vector<std::shared_ptr<HeadView>> _slots;
};

}  // namespace zentrove

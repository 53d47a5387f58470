#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/ui/common/RewardBoxMsg.h"

namespace zentrove {

// The title dialog: the heading, a line break and the title's name.
class RewardBoxTitle : public RewardBoxMsg {
public:
    RewardBoxTitle(std::string msg, uint32_t titleId, std::function<void()> onConfirm);
    std::string qualifiedClassName() const override { return "qelt.game.ui.common::RewardBoxTitle"; }

    // A null or empty msg becomes the default text.
    static std::shared_ptr<RewardBoxTitle> popWithData(const std::string& msg, uint32_t titleId,
                                                       std::function<void()> onConfirm = nullptr);

protected:
    std::string shownText() const override;

private:
    uint32_t _titleId = 0;
};

}  // namespace zentrove

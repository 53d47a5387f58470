#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/cpu/QELDialogBase.h"

namespace zentrove {

// The title dialog: the heading, a line break and the title's name.
class RewardBoxTitle : public QELDialogBase {
public:
    RewardBoxTitle(std::string msg, uint32_t titleId, std::function<void()> onConfirm);
    std::string qualifiedClassName() const override { return "qelt.game.ui.common::RewardBoxTitle"; }

    // A null or empty msg becomes the default text.
    static std::shared_ptr<RewardBoxTitle> popWithData(const std::string& msg, uint32_t titleId, std::function<void()> onConfirm = nullptr);

protected:
    void onInitialize() override;
    void showMessage() override;
    void closeDialog() override;

private:
    std::string _msg;
    uint32_t _titleId = 0;
    std::function<void()> _onConfirm;
};

}  // namespace zentrove

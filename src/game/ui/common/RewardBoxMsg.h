#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/cpu/QELDialogBase.h"

namespace zentrove {

// A reward message alone, closed by a tap; the base of the title dialog,
// which shows more on the same panel.
class RewardBoxMsg : public QELDialogBase {
public:
    RewardBoxMsg(std::string msg, std::function<void()> onConfirm);
    std::string qualifiedClassName() const override { return "qelt.game.ui.common::RewardBoxMsg"; }

    // A null or empty msg becomes the default text.
    static std::shared_ptr<RewardBoxMsg> popWithData(const std::string& msg, std::function<void()> onConfirm = nullptr);

protected:
    void onInitialize() override;
    void showMessage() override;
    void closeDialog() override;
    // What the panel shows, centred on its background.
    virtual std::string shownText() const { return _msg; }

    std::string _msg;

private:
    std::function<void()> _onConfirm;
};

}  // namespace zentrove

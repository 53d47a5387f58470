#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/cpu/QELDialogBase.h"
#include "platform/Json.h"

namespace zentrove {

// The player level-up panel: the new and the old level, the player's name
// and head picture, and the first rise the new level brings.
class RewardBoxPLevelupBig : public QELDialogBase {
public:
    explicit RewardBoxPLevelupBig(std::function<void()> onConfirm);
    std::string qualifiedClassName() const override { return "qelt.game.ui.common::RewardBoxPLevelupBig"; }

    static std::shared_ptr<RewardBoxPLevelupBig> popWithData(std::function<void()> onConfirm = nullptr);

    // The rise line for a level, from its row and the row below; none without a rise or a row.
    static std::optional<std::string> riseText(int level);

protected:
    void onInitialize() override;
    void showMessage() override;
    void onDialogEntryComplete() override;
    void closeDialog() override;

private:
    std::function<void()> _onConfirm;
};

}  // namespace zentrove

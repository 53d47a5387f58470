#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/cpu/QELDialogBase.h"
#include "game/ui/common/RewardItem.h"

namespace zentrove {

// The amount dialog: one or two reward amounts with their icons.
class RewardBoxItem : public QELDialogBase {
public:
    RewardBoxItem(std::string msg, RewardItem firstItem, std::optional<RewardItem> secItem,
                  std::function<void()> onConfirm);
    std::string qualifiedClassName() const override { return "qelt.game.ui.common::RewardBoxItem"; }

    // A null or empty msg becomes the default heading.
    static std::shared_ptr<RewardBoxItem> popWithData(const std::string& msg, const RewardItem& firstItem,
                                                      const std::optional<RewardItem>& secItem = std::nullopt,
                                                      std::function<void()> onConfirm = nullptr);

    // The distance each slot moves out when two amounts share the dialog.
    static double slotOffset(const RewardItem& first, const RewardItem& second);
    // The value's colour in the first or second slot; none keeps the art's.
    static std::optional<uint32_t> valueColour(const std::string& name, bool secondSlot);

protected:
    void onInitialize() override;
    void showMessage() override;
    void closeDialog() override;

private:
    void fillSlot(const std::string& slot, const RewardItem& item, bool secondSlot);

    std::string _msg;
    RewardItem _firstItem;
    std::optional<RewardItem> _secItem;
    std::function<void()> _onConfirm;
};

}  // namespace zentrove

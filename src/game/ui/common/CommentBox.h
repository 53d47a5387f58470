#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/ui/common/ButtonOfferDialog.h"

namespace zentrove {

// The queued request to review the game in the app store. Confirm tells the
// server and opens the store; either button closes it; a tap elsewhere does nothing.
class CommentBox : public ButtonOfferDialog {
public:
    static constexpr const char* PANEL_CLASS = "messagebox.comment";
    static constexpr const char* ROUTE_COMMENT = "main.shareHandler.queryCommentReward";
    // Settings: the store links of the game's page and of its review page.
    static constexpr const char* SETTING_GAME_PAGE = "appstore.gamePage";
    static constexpr const char* SETTING_REVIEW_PAGE = "appstore.reviewPage";

    explicit CommentBox(Callback onConfirm = nullptr);
    std::string className() const override { return "CommentBox"; }
    std::string qualifiedClassName() const override { return "qelt.game.ui.common::CommentBox"; }

    static std::shared_ptr<CommentBox> popWithData(Callback onConfirm = nullptr);

    // The whole number that begins at the eleventh character of the system's
    // description (the first ten name the system); 0 when there is none.
    static long osMajorVersion(const std::string& osDescription);
    // Above version 6 the game's page, else its review page.
    static std::string storeAddress(const std::string& osDescription);

protected:
    void onConfirmTap() override;
};

}  // namespace zentrove

#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"
#include "platform/display/TextField.h"

namespace zentrove {

class CAccountInfo;
class CardView;
class ChangeHeadPicView;
class HeadImageLoader;

// The own profile card built on the art "player.info": favourite card, head,
// title, name, level and experience, win ratio, signature, gender, server,
// ladder badge and friend ranking, with the head picker, the title list, the
// rename box and the signature editor behind its buttons. Opened with noEdit
// (from a battle) every button that changes something is hidden.
class PlayerInfoView : public QCpuLayer {
public:
    static constexpr const char* NAME = "PlayerInfoView";
    static constexpr const char* UPDATE_HEAD = "playerinfo.headupdate";
    static constexpr const char* UPDATE_TITLE = "playerinfo.titleupdate";
    static constexpr const char* NICKNAME_BUNDLE = "sig_edit.bundle";
    static constexpr const char* NICKNAME_CLASS = "nickname.edit";
    static constexpr const char* ROUTE_NICKNAME = "main.userAccountHandler.updateUserNickname";
    static constexpr double HEAD_SIZE = 118;
    static constexpr double EXP_BAR_WIDTH = 204;
    static constexpr int RENAME_COST = 1000;
    static constexpr size_t MAX_NAME_UNITS = 6;
    static constexpr int NO_RANK_PLACE = 10000;

    // The experience line and the bar's width for a level and its exp, by the level table.
    struct ExpLine {
        std::string text;
        double barWidth = 0;
    };
    static ExpLine expLine(int level, double exp);
    // The win ratio as shown: whole percent, rounded down, "0%" without battles.
    static std::string winRatio(double wins, double total);
    // The title list offered: the current one, then 0, then the server's in order, none twice.
    static Json titleOrder(int current, const Json& titles);

    PlayerInfoView(DisplayObjectPtr clip, std::shared_ptr<CAccountInfo> userData, bool noEdit);
    ~PlayerInfoView() override;
    std::string className() const override { return NAME; }

    DisplayObjectPtr part(const std::string& name) const;
    const std::shared_ptr<ChangeHeadPicView>& headPicker() const { return _picker; }
    const std::shared_ptr<HeadImageLoader>& head() const { return _head; }
    // The rename box while it is open.
    const DisplayObjectPtr& nicknameBox() const { return _nicknameBox; }

protected:
    void onInitialize() override;
    void onDispose() override;
    // Every part clicks, the close button too (not the close-panel sound). The profile itself stays
    // silent: it hears every tap only for the picker's rule.
    void addButtonSound(platform::display::DisplayObject& object) override {
        if (&object != this) addClickSound(object);
    }

private:
    void _setText(const std::string& name, const std::string& text);
    void _showCard();
    void _drawCard(const Json& record);
    void _showHead(const std::string& pic);
    void _showRanking();
    void _wireButtons();
    void _changeTitle();
    void _openNicknameBox();
    void _closeNicknameBox();
    void _confirmNickname();
    void _sendNickname(const std::string& name);

    DisplayObjectPtr _clip;
    std::shared_ptr<CAccountInfo> _userData;
    bool _noEdit;
    std::shared_ptr<CardView> _card;
    std::shared_ptr<HeadImageLoader> _head;
    std::shared_ptr<ChangeHeadPicView> _picker;
    DisplayObjectPtr _nicknameBox;
    bool _nicknameAsked = false;
    std::shared_ptr<std::function<void(const Json&)>> _titleChoice;
    std::shared_ptr<Json> _titleOptions;
    platform::Listener _onClose, _onEditSig, _onChangeName, _onEditHead, _onChangeTitle, _onCard, _onVip, _onAnyTap,
        _onNameOk, _onNameCancel;
    platform::Subscriptions _bus;
    platform::OwnedTimers _timers;
    platform::Guard _guard;
};

}  // namespace zentrove

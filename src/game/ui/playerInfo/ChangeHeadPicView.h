#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class CReuseScrollGrid;

// The head picker of the profile: a panel sliding in from the right edge with
// rows of four heads, the hero's head by gender first, then for each card type
// of the catalogue its head at the highest level, or both heads of its awakened
// form. Every opening asks the catalogue again.
class ChangeHeadPicView : public QCpuLayer {
public:
    static constexpr const char* ROUTE_HANDBOOK = "main.handbookHandler.getUserHandbook";
    static constexpr const char* ROW_CLASS = "qel.game.view.head.Item";
    static constexpr const char* BUNDLE = "player_info.bundle";
    static constexpr const char* HERO_HEAD_MALE = "card_head_1011.png";
    static constexpr const char* HERO_HEAD_FEMALE = "card_head_1031.png";
    static constexpr double OFF_STAGE_X = 960;
    static constexpr int PER_ROW = 4;
    static constexpr int POOL = 8;

    // The heads offered for a gender and the catalogue ({type: [ids]}).
    static std::vector<std::string> headEntries(double gender, const Json& catalogue);
    // The entries cut into rows of PER_ROW.
    static Json rowsOf(const std::vector<std::string>& entries);

    explicit ChangeHeadPicView(DisplayObjectPtr clip);
    ~ChangeHeadPicView() override;
    std::string className() const override { return "ChangeHeadPicView"; }

    void show();
    void hide();
    bool isShow() const { return _isShow; }
    const std::shared_ptr<CReuseScrollGrid>& list() const { return _list; }
    const Json& rows() const { return *_rows; }

protected:
    void onDispose() override;

private:
    void _slideTo(double x, double seconds);

    DisplayObjectPtr _clip;
    std::shared_ptr<CReuseScrollGrid> _list;
    std::shared_ptr<Json> _rows = std::make_shared<Json>(Json::array());
    bool _isShow = false;
    platform::Guard _guard;
};

}  // namespace zentrove

#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/EventDispatcher.h"
#include "platform/Json.h"

namespace zentrove {

class CReuseScrollGrid;

// The VIP benefits overview: the benefit table of the three levels without
// pictures or claims. Its close button removes and disposes it, then runs the
// closing function.
class VipBriefView : public QCpuLayer {
public:
    static constexpr const char* NAME = "VipBriefView";
    static constexpr const char* ART = "game.vip.brief";
    static constexpr int GRID_W = 812, GRID_H = 430, ROW_W = 812, ROW_H = 68, POOL = 10;
    static constexpr double GRID_X = 74, GRID_Y = 146;

    VipBriefView(const Json& vipcardlist, std::function<void()> onClose);
    ~VipBriefView() override;
    std::string className() const override { return NAME; }

    const std::shared_ptr<CReuseScrollGrid>& list() const { return _list; }
    const Json& rows() const { return *_rows; }
    void close();

protected:
    void onDispose() override;

private:
    platform::display::DisplayObjectPtr _clip;
    std::shared_ptr<CReuseScrollGrid> _list;
    std::shared_ptr<Json> _rows;
    std::function<void()> _onClose;
    platform::Listener _onCloseTap;
    bool _closed = false;
};

}  // namespace zentrove

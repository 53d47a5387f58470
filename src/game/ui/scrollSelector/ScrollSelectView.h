#pragma once
#include <memory>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Json.h"

namespace zentrove {

class ScrollSelectList;

// The picker's overlay: the catcher beneath, the list centred on the design
// space with a border above and below it.
class ScrollSelectView : public QCpuLayer {
public:
    static constexpr int LIST_WIDTH = 591;
    static constexpr int ROW_HEIGHT = 60;
    static constexpr int MAX_WHOLE_ROWS = 7;
    static constexpr int MAX_VISIBLE_HEIGHT = 450;

    ScrollSelectView(platform::display::DisplayObjectPtr mc, std::shared_ptr<Json> data, Json cb);
    std::string className() const override { return "ScrollSelectView"; }
    void dispose() override;

    // The visible height of the list for n options.
    static int visibleHeight(int n) { return n > MAX_WHOLE_ROWS ? MAX_VISIBLE_HEIGHT : n * ROW_HEIGHT; }

    const std::shared_ptr<ScrollSelectList>& textList() const { return _textlist; }
    const platform::display::DisplayObjectPtr& topBorder() const { return _topborder; }
    const platform::display::DisplayObjectPtr& bottomBorder() const { return _bottomborder; }
    const platform::display::DisplayObjectPtr& background() const { return _backgroud; }

protected:
    void onInitialize() override;

private:
    void _initView();
    void _onCloseHandler();

    platform::display::DisplayObjectPtr _contentMC;
    std::shared_ptr<Json> _data;
    std::shared_ptr<ScrollSelectList> _textlist;
    platform::display::DisplayObjectPtr _topborder;
    platform::display::DisplayObjectPtr _bottomborder;
    platform::display::DisplayObjectPtr _backgroud;
    Json _cb;
    platform::Listener _close;
};

}  // namespace zentrove

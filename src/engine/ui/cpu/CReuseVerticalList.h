#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/cpu/CListItemRender.h"
#include "engine/ui/cpu/QCpuNode.h"
#include "platform/display/Rectangle.h"

namespace zentrove {

// A window over a column of items of differing heights that draws only a few
// of them: an even number of renderers around the window, recycled through a
// pool as the window moves. Its own drag physics run on a clock of 30 steps
// per second of wall time, catching up missed steps.
class CReuseVerticalList : public QCpuNode {
public:
    using RendererPtr = std::shared_ptr<CListItemRender>;
    using RendererFactory = std::function<RendererPtr()>;

    static constexpr double STEP_MS = 33.333333333333336;

    explicit CReuseVerticalList(int width = 100, int height = 100, int gap = 10, int startGap = 0, int startX = 0);
    ~CReuseVerticalList() override;
    std::string className() const override { return "CReuseVerticalList"; }

    void addListener();
    void removeListener();

    void reload();
    void update();
    void scrollToEnd();
    void scrollToIndex(int index);
    void dispose() override;

    const std::shared_ptr<nlohmann::json>& dataProvider() const { return datas; }
    void setDataProvider(std::shared_ptr<nlohmann::json> value) { datas = std::move(value); }
    void initReuseItem(int reuseItemNum);

    // Public state, read by the screens that hold a list.
    std::vector<RendererPtr> currentItems;
    platform::display::Rectangle maskRect;
    // New renderers: the factory when set, else the renderer class.
    RendererFactory itemRenderClass;
    RendererFactory itemRendererFactory;

    int oldMouse = 0;
    int currentMouse = 0;
    int startMouse = 0;
    double speed = 0;
    bool isMove = false;
    bool isSlide = false;
    bool isAutoRoll = false;
    int startIndex = 0;
    int endIndex = 0;
    int addNum = 0;
    int gap = 0;
    int startGap = 0;
    int startX = 0;
    int rollTimes = 0;

    int poolSize() const { return static_cast<int>(_itemPool.size()); }

protected:
    void _onEnterFrame();

    std::shared_ptr<nlohmann::json> datas;

private:
    void onStopDrag();
    void onStartDrag();
    void onMove();
    RendererPtr _createItem();
    void _retriveItem(const RendererPtr& item);
    void _refreshItem(const RendererPtr& item, const nlohmann::json& data);
    void _build(int s, int e);
    void _scrollToY(double y);
    void move();
    void checkItem();
    bool checkLocal() const;
    void roll();
    int itemCount() const;
    // The pointer's y in the content's coordinates.
    double contentMouseY(double stageX, double stageY, double* localX = nullptr, double* localY = nullptr) const;
    void applyWindow() { setScrollRect(maskRect); }

    std::optional<double> _lastTime;
    std::vector<RendererPtr> _itemPool;
    double _lastStageX = 0, _lastStageY = 0;
    std::weak_ptr<platform::display::DisplayObject> _stage;
    // Dies with the object: a listener already taken for an event in flight then does nothing.
    std::shared_ptr<char> _life = std::make_shared<char>(0);
    platform::Listener _onAdded, _onRemoved, _onDown, _onUp, _onFrame, _onMoveEvent;
    bool _listening = false;
};

}  // namespace zentrove

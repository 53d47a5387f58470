// One scrolling frame of a GPU list (a drag step, the list's layout and
// validation, and drawing the frame into the offscreen software target) with
// 20 items and with 10,000: the same, since only the renderers in view exist.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/ui/gpu/QELList.h"
#include "engine/ui/gpu/QELListItem.h"
#include "platform/Runtime.h"
#include "platform/display/Screen.h"
#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/Quad.h"

using namespace zentrove;
using namespace zentrove::platform;

namespace {

// A row as the screens make them: a background and a mark that follows the item.
class BenchRow : public QELListItem {
public:
    BenchRow() {
        setItemWidth(400);
        setItemHeight(80);
        addChild(std::make_shared<gpu::Quad>(400, 80, 0x224466));
        _mark = std::make_shared<gpu::Quad>(40, 40, 0xCC8800);
        addChild(_mark);
    }
    void refreshData() override {
        int id = data().is_object() ? data().value("id", 0) : 0;
        _mark->setX(20 + (id % 8) * 40);
        _mark->setY(20);
    }

private:
    std::shared_ptr<gpu::Quad> _mark;
};

void BM_GpuListScrollFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    RuntimeOptions options;
    options.headless = true;
    options.virtualClock = true;
    Runtime rt(std::move(options));
    display::Screen screen(rt);
    auto root = std::make_shared<gpu::GpuSprite>();
    auto& g = screen.createGpuRenderer([root] { return root; }, display::Rectangle{0, 0, 960, 640});
    g.start();
    rt.advance(20);

    auto list = std::make_shared<QELList>();
    list->setX(200);
    list->setY(40);
    list->setWidth(400);
    list->setHeight(560);
    list->layout().gap = 6;
    list->setItemRendererFactory([] { return std::make_shared<BenchRow>(); });
    Json items = Json::array();
    for (int i = 0; i < count; ++i) items.push_back({{"id", i}, {"name", "row"}});
    list->setDataProvider(std::make_shared<ui::ListCollection>(std::move(items)));
    root->addChild(list);
    list->validate();

    // A finger going up and down over the list: the 20-item list (1714 high)
    // can scroll the same 500 points that the large one scrolls.
    g.touchBegan(400, 580);
    g.touchMoved(400, 560);
    double y = 560;
    double step = -7;
    for (auto _ : state) {
        y += step;
        if (y < 80 || y > 575) step = -step;
        g.touchMoved(400, y);
        list->validate();
        screen.renderFrame();
    }
    g.touchEnded(400, y);
    state.counters["renderers"] = list->rendererCount();
}

}  // namespace

BENCHMARK(BM_GpuListScrollFrame)->Arg(20)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

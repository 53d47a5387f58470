// The cost of one scrolling frame of a classic recycled grid (a pointer move,
// the scroller's frame step, the container's hold and the renderers'
// placement) for 10,000 items against 20 items, both drawn by 8 renderers,
// near the start of the list and, for 10,000 items, far down.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "engine/ui/cpu/CListItemRender.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/func/CSystemEvent.h"
#include "platform/Json.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace zentrove;
using namespace zentrove::platform::display;

namespace {

long long g_draws = 0;

class Render : public CListItemRender {
public:
    Render() {
        graphics().beginFill(0x446688, 1);
        graphics().drawRect(0, 0, 300, 50);
        graphics().endFill();
    }
    void refreshData() override {
        benchmark::DoNotOptimize(_data);
        ++g_draws;
    }
};

// A headless stage with the frame hub on its root and one grid of rows of one
// 300 x 50 cell in a 300 x 300 window (seven rows in view).
struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(960, 640);
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<CReuseScrollGrid> grid;

    Scene(int items, double startY) {
        stage->addChild(root);
        CSystemEvent::init(root);
        grid = std::make_shared<CReuseScrollGrid>(300, 300, 2, 1, 300, 50, 0, 0, true);
        grid->itemRendererFactory = [] { return std::make_shared<Render>(); };
        grid->initReuseItem(8);
        auto data = std::make_shared<Json>(Json::array());
        for (int i = 0; i < items; ++i) data->push_back({{"id", i}, {"name", "item"}});
        grid->dataProvider = data;
        root->addChild(grid);
        grid->reload();
        grid->getGrid().setY(startY);
        grid->reload();
        stage->mouseDown(150, 150);
    }
    ~Scene() {
        stage->mouseUp(150, 150);
        grid->destroy();
        CSystemEvent::reset();
    }
    // One frame: the pointer moves, the frame hub runs the scroller's step.
    void frame(int i) {
        // Up and down by 100 px around the press: a drag that stays in range and
        // brings rows into view (and redraws their renderers) every frame.
        stage->mouseMove(150, 150 + ((i & 1) ? 100 : -100) + (i % 7));
        root->dispatchEventWith(DisplayEvents::ENTER_FRAME);
    }
};

void run(benchmark::State& state, int items, double startY) {
    Scene scene(items, startY);
    int i = 0;
    g_draws = 0;
    double lowest = 0, highest = -1e9;
    for (auto _ : state) {
        scene.frame(i++);
        const double y = scene.grid->getGrid().y();
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        benchmark::DoNotOptimize(y);
    }
    state.counters["items"] = items;
    // Shows that the frames really drag the grid and redraw renderers.
    state.counters["redraws_per_frame"] = static_cast<double>(g_draws) / static_cast<double>(std::max(1, i));
    state.counters["travel_px"] = highest - lowest;
}

void BM_Grid20(benchmark::State& s) { run(s, 20, -300); }
void BM_Grid10000NearStart(benchmark::State& s) { run(s, 10000, -300); }
void BM_Grid10000FarDown(benchmark::State& s) { run(s, 10000, -480000); }

}  // namespace

BENCHMARK(BM_Grid20);
BENCHMARK(BM_Grid10000NearStart);
BENCHMARK(BM_Grid10000FarDown);

BENCHMARK_MAIN();

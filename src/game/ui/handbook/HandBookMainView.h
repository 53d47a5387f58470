#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine/CModules.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuLayer.h"
#include "game/ui/handbook/HandBookData.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class HandbookCard;
namespace platform::display {
class TextField;
}

// The card catalogue's screen: twelve slots a page, the progress line, paging
// and a filter bar of rarity and race whose choices come from the option picker.
class HandBookMainView : public QCpuLayer {
public:
    static constexpr const char* NAME = "HandBookMainView";
    static constexpr const char* MODULE_NAME = CModules::HANDBOOK;
    static constexpr const char* BUNDLE = "handbook.bundle";
    static constexpr const char* FILTER_BAR_CLASS = "qel.game.view.handbook.FilterBar";
    static constexpr int SLOTS = HandBookData::PAGE_SIZE;
    // The progress fill's width when every type is owned.
    static constexpr double BAR_WIDTH = 190;
    // Where the filter bar stands: just above the filter button.
    static constexpr double FILTER_BAR_X = 300;
    static constexpr double FILTER_BAR_Y = 500;

    explicit HandBookMainView(DisplayObjectPtr clip);
    ~HandBookMainView() override;
    std::string className() const override { return NAME; }

    // The progress from the program's counters, then the first of these pages.
    void show(HandBookData::Pages pages);

    DisplayObjectPtr part(const std::string& name) const;
    const DisplayObjectPtr& clip() const { return _clip; }
    const DisplayObjectPtr& filterBar() const { return _filterBar; }
    const HandBookData::Pages& pages() const { return _pages; }
    int currentPage() const { return _page; }
    int rarityFilter() const { return _rarity; }
    int raceFilter() const { return _race; }
    const std::shared_ptr<Json>& rarityList() const { return _rarityList; }
    const std::shared_ptr<Json>& raceList() const { return _raceList; }
    HandbookCard* slot(int index) const;

protected:
    void initialize() override;
    void onInitialize() override;
    void onDispose() override;

private:
    void _wire(const DisplayObjectPtr& target, std::function<void(platform::Event&)> action);
    void _showPage(int page);
    void _showProgress();
    void _setText(const DisplayObjectPtr& root, const std::string& name, const std::string& text);
    void onClose();
    void onPrevious();
    void onNext();
    void onFilter(platform::Event& e);
    void openPicker(const std::shared_ptr<Json>& list);
    void onChoice(const Json& item);

    DisplayObjectPtr _clip;
    DisplayObjectPtr _filterBar;
    std::vector<std::unique_ptr<HandbookCard>> _slots;
    HandBookData::Pages _pages;
    int _page = 0;
    // show() came before the screen reached the stage: it draws on arrival.
    bool _showPending = false;
    int _rarity = 0;
    int _race = 0;
    std::shared_ptr<Json> _rarityList;
    std::shared_ptr<Json> _raceList;
    std::shared_ptr<ParamRef::Callback> _choiceHandle;
    std::vector<std::pair<platform::display::DisplayObject*, platform::Listener>> _clicks;
    platform::Listener _onScreenTap;
    platform::Guard _guard;
};

}  // namespace zentrove

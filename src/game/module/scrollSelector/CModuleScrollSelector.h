#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/display/DisplayObject.h"

namespace zentrove {

class ScrollSelectView;

// The option picker: a centred column of options over a catcher; a tap on an
// option marks it, hands it to the caller's callback and closes the picker.
// Parameters: "data" (a reference to the caller's shared array, or a plain
// array taken as a copy) and "callback" (a reference to a callback of one item).
class CModuleScrollSelector : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleScrollSelector";
    static constexpr const char* BUNDLE = "card_selector.bundle";

    CModuleScrollSelector();

    // The overlay while shown (tests and callers that look at it).
    const std::shared_ptr<ScrollSelectView>& view() const { return _view; }
    const std::shared_ptr<Json>& items() const { return _dataArr; }

protected:
    void onDestroy(const Params& params) override;
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;

private:
    void _loadUI();
    // Ends the opening: what it still waits for is dropped.
    void close();
    void _loadUIComplete(const platform::display::DisplayObjectPtr& mc);

    platform::display::DisplayObjectPtr _mc;
    std::shared_ptr<ScrollSelectView> _view;
    std::shared_ptr<Json> _dataArr;
    Json _cb;
    // From an opening to its close; an answer of the art after the close finds the guard reset.
    bool _opening = false;
    platform::Guard _openingGuard;
};

}  // namespace zentrove

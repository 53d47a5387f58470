/*
 * Shows a shared JSON array of options in a recycled grid and turns a tap on a row into a new
 * selection. Rows built by the grid's factory hand their item and index back to the list, which
 * rewrites the "isSelected" marks in the array, redraws, and passes the chosen item to the
 * callback. The module exit then runs from a zero timer. Since the array is held by shared
 * pointer, its other holders see the new marks too.
 */
#include "game/ui/scrollSelector/ScrollSelectList.h"

#include "engine/engine/CEngine.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "game/module/scrollSelector/CModuleScrollSelector.h"
#include "game/ui/scrollSelector/ScrollSelectUnit.h"
#include "game/ui/scrollSelector/ScrollSelectView.h"
#include "platform/Runtime.h"

namespace zentrove {

ScrollSelectList::ScrollSelectList(std::shared_ptr<Json> textArray, Json cb, DisplayObjectPtr, std::function<void()>)
    : QCpuNode("ScrollSelectList"), _textArray(std::move(textArray)), _cb(std::move(cb)) {
    // A null or non-array value is replaced by a fresh empty array, so the later size call and
    // loops can rely on an array.
    if (!_textArray || !_textArray->is_array()) _textArray = std::make_shared<Json>(Json::array());
}

ScrollSelectList::~ScrollSelectList() = default;

void ScrollSelectList::onInitialize() { _init(); }

void ScrollSelectList::_init() {
    const int n = static_cast<int>(_textArray->size());
    const int h = ScrollSelectView::visibleHeight(n);
    _scrollBox = std::make_shared<CReuseScrollGrid>(ScrollSelectView::LIST_WIDTH, h, 2, 1, ScrollSelectView::LIST_WIDTH,
                                                    ScrollSelectView::ROW_HEIGHT, 0, 0);
    addChild(_scrollBox);
    // The rows reach the selection handler directly: a function cannot live in the items.
    _scrollBox->itemRendererFactory = [this]() -> std::shared_ptr<CListItemRender> {
        auto row = std::make_shared<ScrollSelectUnit>();
        // The handler goes through the guard, which dispose() resets before the rest of the
        // teardown.
        row->onSelect = _guard.wrap([this](const Json& item, int index) { _onSelectHandler(item, index); });
        return row;
    };
    _scrollBox->initReuseItem(n);
    _scrollBox->dataProvider = _textArray;
    _scrollBox->reload();
}

void ScrollSelectList::_onSelectHandler(const Json& item, int index) {
    const auto text = item.is_object() ? item.value("text", Json()) : Json();
    // Old marks are cleared and new ones set in one pass, matching by text and not by index. With
    // texts A, B, A, a tap on the first row marks the first and third.
    for (auto& option : *_textArray) {
        if (!option.is_object()) continue;
        auto it = option.find("isSelected");
        if (it != option.end() && it->is_boolean() && it->get<bool>()) option["isSelected"] = false;
        if (option.value("text", Json()) == text) option["isSelected"] = true;
    }
    refreshView();
    if (!_cb.is_null()) {
        // The caller's own item, with its new mark.
        Json chosen = item;
        if (index >= 0 && index < static_cast<int>(_textArray->size())) {
            // Copied after the loop above, so it carries "isSelected" true. An index outside the
            // array falls back to the tapped item, which is marked by hand.
            chosen = (*_textArray)[static_cast<size_t>(index)];
        } else if (chosen.is_object()) {
            chosen["isSelected"] = true;
        }
        ParamRef::call(_cb, chosen);
    }
    // Closed once the click that chose has been handled.
    if (auto* rt = platform::Runtime::current()) {
        rt->timers().setTimeout(0, _guard.wrap([] { CEngine::exitModule(CModuleScrollSelector::NAME); }));
    }
}

void ScrollSelectList::refreshView() {
    if (!_scrollBox) return;
    // The array was changed in place, so the pointer is the same as before; the reload makes the
    // rows draw the new marks.
    _scrollBox->dataProvider = _textArray;
    _scrollBox->reload();
}

void ScrollSelectList::dispose() {
    _guard.reset();
    QCpuNode::dispose();
    if (_scrollBox) _scrollBox->destroy();
}

}  // namespace zentrove

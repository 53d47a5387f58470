/*
 * Shows a collection through a small set of renderers that move between _active, which show items,
 * and _pool, which wait hidden. Collection events, a new factory or a new layout only mark the
 * data invalid; the next draw runs refreshRenderers, which matches renderers to the visible range.
 * Selection lives in _selectedIndex, and the renderers' own flags are brought into line with it.
 * Changes come back from renderers through onRendererChange, so the index has to be set before
 * their flags are.
 */
#include "platform/ui/List.h"

#include <algorithm>

#include "platform/Diagnostics.h"
#include "platform/ui/VerticalLayout.h"

namespace zentrove::platform::ui {

namespace {
const Json kNull;
}

List::List() : _layout(std::make_shared<VerticalLayout>()) {
    _collectionListener = listener([this](Event& e) { onCollection(e); });
    _rendererChange = listener([this](Event& e) { onRendererChange(e); });
}

List::~List() {
    // Renderers held elsewhere must not reach back into a list that is gone.
    for (auto* set : {&_active, &_pool}) {
        for (auto& a : *set) {
            a.control->removeEventListener("change", _rendererChange);
            a.renderer->setOwner(nullptr);
        }
    }
    // The collection is shared and may outlive the list, while the listener captures this list.
    if (_dataProvider) {
        for (const char* t : {ListCollection::ADD_ITEM, ListCollection::REMOVE_ITEM, ListCollection::RESET,
                              ListCollection::REPLACE_ITEM, ListCollection::UPDATE_ITEM})
            _dataProvider->removeEventListener(t, _collectionListener);
    }
}

void List::setDataProvider(std::shared_ptr<ListCollection> collection) {
    if (collection == _dataProvider) return;
    const char* types[] = {ListCollection::ADD_ITEM, ListCollection::REMOVE_ITEM, ListCollection::RESET,
                           ListCollection::REPLACE_ITEM, ListCollection::UPDATE_ITEM};
    if (_dataProvider) {
        for (const char* t : types) _dataProvider->removeEventListener(t, _collectionListener);
    }
    _dataProvider = std::move(collection);
    if (_dataProvider) {
        for (const char* t : types) _dataProvider->addEventListener(t, _collectionListener);
    }
    // Every renderer takes its item again, even an equal one.
    while (!_active.empty()) {
        Active a = _active.back();
        _active.pop_back();
        recycle(a);
    }
    // Announces a change only if something was selected.
    setSelectedIndex(-1);
    invalidate(INVALIDATION_FLAG_DATA);
}

// Renderers of the old factory can't serve the new one, so shown and pooled ones all go. Clearing
// _factoryFailed lets the new factory be tried.
void List::setItemRendererFactory(RendererFactory factory) {
    _factory = std::move(factory);
    _factoryFailed = false;
    dropAll();
    invalidate(INVALIDATION_FLAG_DATA);
}

void List::setLayout(std::shared_ptr<ListLayout> layout) {
    if (!layout) return;
    _layout = std::move(layout);
    invalidate(INVALIDATION_FLAG_DATA);
}

void List::setIsSelectable(bool v) {
    _selectable = v;
    if (!v) setSelectedIndex(-1);
}

// Clearing with -1 works even when the list isn't selectable.
void List::setSelectedIndex(int index) {
    int count = _dataProvider ? _dataProvider->length() : 0;
    if (index < -1 || index >= count) {
        notice(std::string("a list has no item ").append(std::to_string(index)).append(" to select"));
        return;
    }
    if (index >= 0 && !_selectable) return;
    if (index == _selectedIndex) return;
    // Stored before the loop, because a renderer may announce its change at once. Going from 2 to
    // 5, renderer 2 turns off but no longer matches _selectedIndex, and renderer 5 asks for 5 and
    // stops at the equality check above.
    _selectedIndex = index;
    for (auto& a : _active) a.renderer->setIsSelected(a.index == _selectedIndex);
    dispatchEventWith("change");
}

Json List::selectedItem() const {
    return _dataProvider && _selectedIndex >= 0 ? _dataProvider->getItemAt(_selectedIndex) : Json();
}

void List::scrollToDisplayIndex(int index, double duration) {
    int count = _dataProvider ? _dataProvider->length() : 0;
    if (index < 0 || index >= count) {
        notice(std::string("a list has no item ").append(std::to_string(index)).append(" to scroll to"));
        return;
    }
    // The target depends on the item size, which a pending layout may still change. The scroll
    // then moves along the layout's axis only.
    if (isInvalid()) validate();
    _layout->setViewSize(viewWidth(), viewHeight());
    display::Point p = _layout->scrollPositionFor(index, _itemWidth, _itemHeight);
    if (_layout->isVertical()) scrollToPosition(_hPos, p.y, duration);
    else scrollToPosition(p.x, _vPos, duration);
}

std::vector<std::shared_ptr<Control>> List::activeRenderers() const {
    std::vector<std::shared_ptr<Control>> out;
    out.reserve(_active.size());
    for (const auto& a : _active) out.push_back(a.control);
    return out;
}

// An item outside the visible range has no renderer, so callers must expect null.
Control* List::indexToItemRenderer(int index) const {
    for (const auto& a : _active) {
        if (a.index == index) return a.control.get();
    }
    return nullptr;
}

// Compares by value. Among equal items the first in _active wins, which need not be the first in
// the data.
Control* List::itemToItemRenderer(const Json& item) const {
    for (const auto& a : _active) {
        if (a.renderer->data() == item) return a.control.get();
    }
    return nullptr;
}

double List::contentWidth() const {
    _layout->setViewSize(viewWidthOr0(), viewHeightOr0());
    int count = _dataProvider ? _dataProvider->length() : 0;
    return _layout->contentSize(count, _itemWidth, _itemHeight).first;
}

double List::contentHeight() const {
    _layout->setViewSize(viewWidthOr0(), viewHeightOr0());
    int count = _dataProvider ? _dataProvider->length() : 0;
    return _layout->contentSize(count, _itemWidth, _itemHeight).second;
}

// One control's scaled size stands for every item in the layout's arithmetic.
void List::measure(const Control& c) {
    display::Rectangle b = c.localBounds();
    _itemWidth = b.width * c.scaleX();
    _itemHeight = b.height * c.scaleY();
    _measured = true;
}

// Reuses a pooled renderer before asking the factory. The entry keeps index -1 until the caller
// assigns an item, and its raw renderer pointer lives as long as the control held beside it.
bool List::obtain(Active& out) {
    if (!_pool.empty()) {
        out = _pool.back();
        _pool.pop_back();
        return true;
    }
    if (!_factory || _factoryFailed) return false;
    std::shared_ptr<Control> c = _factory();
    auto* r = dynamic_cast<IListItemRenderer*>(c.get());
    if (!r) {
        // Once per factory: a list of many items would repeat it every frame.
        _factoryFailed = true;
        notice(c ? "a list's renderer factory made a control that is no item renderer"
                 : "a list's renderer factory made nothing");
        return false;
    }
    c->addEventListener("change", _rendererChange);
    out = Active{-1, std::move(c), r};
    return true;
}

// The index is cleared before the data, since onRendererChange ignores a negative index and a
// change announced here then leaves the selection alone. The control keeps its parent and is only
// hidden; taking the entry out of _active is up to the caller.
void List::recycle(Active& a) {
    a.index = -1;
    a.renderer->setIndex(-1);
    a.renderer->setData(nullptr);
    a.control->setVisible(false);
    _pool.push_back(a);
}

void List::dropAll() {
    for (auto* set : {&_active, &_pool}) {
        for (auto& a : *set) {
            a.control->removeEventListener("change", _rendererChange);
            if (a.control->parent() == _viewPort.get()) _viewPort->removeChild(a.control);
            a.renderer->setOwner(nullptr);
        }
        set->clear();
    }
    // The next layout must measure a renderer of the new kind.
    _measured = false;
}

void List::draw() {
    refreshRenderers();
    Scroller::draw();
}

// Works in a fixed order: item size, scroll range, position, visible range, then renderers. Each
// step uses the results of those before it, so an outdated item size would misplace everything
// after it.
void List::refreshRenderers() {
    int count = _dataProvider ? _dataProvider->length() : 0;
    // With nothing measured yet, one renderer is made just for its size, then pooled so that the
    // loop below can use it.
    if (!_measured && count > 0) {
        Active a;
        if (obtain(a)) {
            measure(*a.control);
            _pool.push_back(a);
        }
    } else if (!_active.empty()) {
        // Later layouts measure a shown renderer again, so the list follows a change in its size.
        measure(*_active.front().control);
    }
    _layout->setViewSize(viewWidth(), viewHeight());
    calculateScrollRange();
    // Content that shrank leaves the position beyond the end: bring it back.
    if (!isScrolling() && (_hPos > std::max(_minH, _maxH) || _vPos > std::max(_minV, _maxV))) {
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires.
        _hPos = std::clamp(_hPos, _minH, std::max(_minH, _maxH));
        _vPos = std::clamp(_vPos, _minV, std::max(_minV, _maxV));
        dispatchEventWith(SCROLL);
    }
    auto [first, last] = _layout->visibleRange(count, _itemWidth, _itemHeight, _hPos, _vPos, viewWidth(), viewHeight());

    // Renderers of items that left the view go back to the pool.
    for (size_t i = 0; i < _active.size();) {
        if (_active[i].index < first || _active[i].index >= last) {
            recycle(_active[i]);
            // The last entry fills the hole and i stays put, so the moved entry is checked too.
            // This is why _active has no set order.
            _active[i] = _active.back();
            _active.pop_back();
        } else {
            ++i;
        }
    }
    // With a range of 4 to 8 and renderers on 5 and 6, shown becomes 0, 1, 1, 0, and only 4 and 7
    // obtain a renderer. The loop above left no index outside the range, so the subtraction stays
    // within the vector.
    std::vector<char> shown(static_cast<size_t>(std::max(0, last - first)), 0);
    for (auto& a : _active) shown[static_cast<size_t>(a.index - first)] = 1;
    for (int i = first; i < last; ++i) {
        if (shown[static_cast<size_t>(i - first)]) continue;
        Active a;
        if (!obtain(a)) break;
        a.index = i;
        _active.push_back(a);
    }
    for (auto& a : _active) {
        a.renderer->setOwner(this);
        // The index goes in before the selected flag, so a change announced by setIsSelected is
        // judged by the new item and not by the one shown before.
        a.renderer->setIndex(a.index);
        a.renderer->setData(_dataProvider->getItemAt(a.index));
        a.renderer->setIsSelected(a.index == _selectedIndex);
        display::Point p = _layout->positionOf(a.index, _itemWidth, _itemHeight);
        a.control->setX(p.x);
        a.control->setY(p.y);
        a.control->setVisible(true);
        if (a.control->parent() != _viewPort.get()) _viewPort->addChild(a.control);
        a.control->validate();
    }
}

// Keeps the selection on the same item as indexes shift. With 4 selected, adding at 2 makes it 5,
// removing at 2 makes it 3, and removing at 4 clears it. Replacing an item keeps the selection.
// Renderer flags aren't touched here; the invalidation at the end has the next layout set them.
void List::onCollection(Event& e) {
    int index = e.data().is_number_integer() ? e.data().get<int>() : -1;
    const std::string& t = e.type();
    if (t == ListCollection::RESET) {
        if (_selectedIndex != -1) {
            _selectedIndex = -1;
            dispatchEventWith("change");
        }
    } else if (t == ListCollection::ADD_ITEM) {
        if (_selectedIndex >= index && _selectedIndex >= 0) {
            ++_selectedIndex;
            dispatchEventWith("change");
        }
    } else if (t == ListCollection::REMOVE_ITEM) {
        if (_selectedIndex == index) {
            _selectedIndex = -1;
            dispatchEventWith("change");
        } else if (_selectedIndex > index) {
            --_selectedIndex;
            dispatchEventWith("change");
        }
    } else if (t == ListCollection::UPDATE_ITEM) {
        // Changed in place: its renderer draws it again.
        if (Control* c = indexToItemRenderer(index)) c->invalidate(INVALIDATION_FLAG_DATA);
    }
    invalidate(INVALIDATION_FLAG_DATA);
}

void List::onRendererChange(Event& e) {
    auto* c = dynamic_cast<Control*>(e.target());
    auto* r = dynamic_cast<IListItemRenderer*>(c);
    // Pooled renderers have index -1 and no say in the selection.
    if (!r || r->index() < 0) return;
    if (r->isSelected()) {
        if (!_selectable) {
            // Turning the flag back may announce another change, which ends in the branch below
            // without effect, as nothing is selected then.
            r->setIsSelected(false);
            return;
        }
        setSelectedIndex(r->index());
    } else if (r->index() == _selectedIndex) {
        setSelectedIndex(-1);
    }
}

}  // namespace zentrove::platform::ui

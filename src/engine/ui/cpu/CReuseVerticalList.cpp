#include "engine/ui/cpu/CReuseVerticalList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Runtime.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

using platform::Event;
using platform::display::DisplayEvents;
using platform::display::MouseEvent;

namespace {
double nowMs() {
    auto* rt = platform::Runtime::current();
    return rt ? rt->clock().nowMillis() : 0.0;
}
}  // namespace

CReuseVerticalList::CReuseVerticalList(int width, int height, int gap_, int startGap_, int startX_)
    : maskRect{0, 0, static_cast<double>(width), static_cast<double>(height)},
      gap(gap_),
      startGap(startGap_),
      startX(startX_) {
    applyWindow();
    _onAdded = platform::listener([this, life = std::weak_ptr<char>(_life)] {
        if (life.expired()) return;
        addListener();
    });
    _onRemoved = platform::listener([this, life = std::weak_ptr<char>(_life)] {
        if (life.expired()) return;
        removeListener();
    });
    _onDown = platform::listener([this, life = std::weak_ptr<char>(_life)](Event& e) {
        if (life.expired()) return;
        if (auto* m = e.as<MouseEvent>()) {
            _lastStageX = m->stageX();
            _lastStageY = m->stageY();
        }
        onStartDrag();
    });
    _onUp = platform::listener([this, life = std::weak_ptr<char>(_life)] {
        if (life.expired()) return;
        onStopDrag();
    });
    _onFrame = platform::listener([this, life = std::weak_ptr<char>(_life)] {
        if (life.expired()) return;
        _onEnterFrame();
    });
    _onMoveEvent = platform::listener([this, life = std::weak_ptr<char>(_life)](Event& e) {
        if (life.expired()) return;
        if (auto* m = e.as<MouseEvent>()) {
            _lastStageX = m->stageX();
            _lastStageY = m->stageY();
        }
        onMove();
    });
    addEventListener(DisplayEvents::ADDED_TO_STAGE, _onAdded);
}

CReuseVerticalList::~CReuseVerticalList() {
    // The stage outlives lists; its registrations must not outlive this one.
    if (auto s = _stage.lock()) {
        s->removeEventListener(MouseEvent::MOUSE_DOWN, _onDown);
        s->removeEventListener(MouseEvent::MOUSE_UP, _onUp);
        s->removeEventListener(MouseEvent::MOUSE_MOVE, _onMoveEvent);
    }
}

void CReuseVerticalList::addListener() {
    removeEventListener(DisplayEvents::ADDED_TO_STAGE, _onAdded);
    addEventListener(DisplayEvents::REMOVED_FROM_STAGE, _onRemoved);
    auto* s = stage();
    if (!s) return;
    _stage = s->weak_from_this();
    s->addEventListener(MouseEvent::MOUSE_DOWN, _onDown);
    s->addEventListener(MouseEvent::MOUSE_UP, _onUp);
    addEventListener(DisplayEvents::ENTER_FRAME, _onFrame);
}

void CReuseVerticalList::removeListener() {
    removeEventListener(DisplayEvents::REMOVED_FROM_STAGE, _onRemoved);
    addEventListener(DisplayEvents::ADDED_TO_STAGE, _onAdded);
    removeEventListener(DisplayEvents::ENTER_FRAME, _onFrame);
    if (auto s = _stage.lock()) {
        s->removeEventListener(MouseEvent::MOUSE_DOWN, _onDown);
        s->removeEventListener(MouseEvent::MOUSE_UP, _onUp);
        s->removeEventListener(MouseEvent::MOUSE_MOVE, _onMoveEvent);
    }
    _stage.reset();
}

double CReuseVerticalList::contentMouseY(double stageX, double stageY, double* localX, double* localY) const {
    auto p = globalToLocal({stageX, stageY});
    if (localX) *localX = p.x;
    if (localY) *localY = p.y;
    double wy = scrollRect() ? scrollRect()->y : 0;
    return p.y + wy;
}

void CReuseVerticalList::onStopDrag() {
    if (auto s = _stage.lock()) s->removeEventListener(MouseEvent::MOUSE_MOVE, _onMoveEvent);
    if (isMove) {
        isMove = false;
        if (!checkLocal()) {
            speed *= 1.5;
            isSlide = true;
        } else {
            isSlide = false;
            roll();
        }
    }
    setMouseChildren(true);
}

void CReuseVerticalList::_onEnterFrame() {
    double now = nowMs();
    if (!_lastTime) _lastTime = now;
    double steps = std::floor((now - *_lastTime) / STEP_MS + 0.5);
    for (int i = 0; i < static_cast<int>(steps); ++i) update();
    _lastTime = now;
}

void CReuseVerticalList::onStartDrag() {
    double lx = 0, ly = 0;
    double my = contentMouseY(_lastStageX, _lastStageY, &lx, &ly);
    if (!(lx > 0 && lx < maskRect.width && ly > 0 && ly < maskRect.height)) return;
    oldMouse = currentMouse = startMouse = static_cast<int>(my);
    isMove = true;
    isSlide = false;
    if (auto s = _stage.lock()) s->addEventListener(MouseEvent::MOUSE_MOVE, _onMoveEvent);
}

void CReuseVerticalList::onMove() {
    // Once the finger has gone 10 px from the press, the items under it get no click until the release.
    setMouseChildren(std::abs(currentMouse - startMouse) < 10);
    currentMouse = static_cast<int>(contentMouseY(_lastStageX, _lastStageY));
}

void CReuseVerticalList::reload() { _build(0, std::min(itemCount(), addNum)); }

int CReuseVerticalList::itemCount() const {
    return datas && datas->is_array() ? static_cast<int>(datas->size()) : 0;
}

CReuseVerticalList::RendererPtr CReuseVerticalList::_createItem() {
    if (!_itemPool.empty()) {
        auto item = _itemPool.front();
        _itemPool.erase(_itemPool.begin());
        return item;
    }
    if (itemRendererFactory) return itemRendererFactory();
    if (itemRenderClass) return itemRenderClass();
    return std::make_shared<CListItemRender>();
}

void CReuseVerticalList::_retriveItem(const RendererPtr& item) { _itemPool.push_back(item); }

void CReuseVerticalList::_refreshItem(const RendererPtr& item, const nlohmann::json& data) {
    item->setData(data);
    item->doRefreshData();
}

void CReuseVerticalList::_build(int s, int e) {
    while (!currentItems.empty()) {
        auto item = currentItems.back();
        currentItems.pop_back();
        removeChild(item);
        _retriveItem(item);
    }
    for (int k = s; k < e; ++k) {
        auto item = _createItem();
        if (!item) continue;
        addChild(item);
        item->setIndex(k);
        _refreshItem(item, (*datas)[static_cast<size_t>(k)]);
        if (currentItems.empty()) {
            item->setY(startGap);
        } else {
            const auto& prev = currentItems.back();
            item->setY(prev->y() + prev->height() + gap);
        }
        item->setX(startX);
        currentItems.push_back(item);
    }
    startIndex = s;
    endIndex = e;
}

void CReuseVerticalList::update() {
    if (!stage() && currentItems.empty()) return;
    if (isMove) {
        speed = oldMouse - currentMouse;
        oldMouse = currentMouse;
    } else if (isSlide) {
        speed *= 0.8;
        if (speed > -0.5 && speed < 0.5) {
            speed = 0;
            roll();
            isSlide = false;
            return;
        }
    } else if (isAutoRoll) {
        --rollTimes;
        if (rollTimes == -1) {
            speed = 0;
            isAutoRoll = false;
        }
    }
    if (speed != 0) {
        move();
        checkItem();
    }
}

void CReuseVerticalList::_scrollToY(double y) {
    maskRect.y = y;
    applyWindow();
}

void CReuseVerticalList::scrollToEnd() {
    if (itemCount() == 0 || currentItems.empty()) return;
    scrollToIndex(itemCount() - 1);
}

void CReuseVerticalList::scrollToIndex(int index) {
    int n = itemCount();
    if (n == 0 || currentItems.empty()) return;
    index = std::clamp(index, 0, n - 1);
    int e = std::min(index + addNum, n);
    int s = std::max(e - addNum, 0);
    _build(s, e);
    if (currentItems.empty()) return;
    const auto& last = currentItems.back();
    double b = last->y() + last->height();
    _scrollToY(b > maskRect.height ? b - maskRect.height : 0);
    move();
    checkItem();
}

void CReuseVerticalList::move() {
    if (currentItems.empty()) return;
    const auto& first = currentItems.front();
    const auto& last = currentItems.back();
    if (!isAutoRoll) {
        double windowBottom = maskRect.y + maskRect.height;
        if (first->y() > maskRect.y || last->y() + gap - first->y() < maskRect.height ||
            last->y() + last->height() < windowBottom) {
            speed /= 2;
        }
    }
    maskRect.y += speed;
    applyWindow();
}

void CReuseVerticalList::checkItem() {
    if (currentItems.empty()) return;
    int n = itemCount();
    auto first = currentItems.front();
    auto last = currentItems.back();
    if (last->y() + last->height() <= maskRect.y + maskRect.height && endIndex < n) {
        auto item = _createItem();
        if (!item) return;
        addChild(item);
        _refreshItem(item, (*datas)[static_cast<size_t>(endIndex)]);
        item->setIndex(endIndex);
        item->setY(last->y() + last->height() + gap);
        item->setX(startX);
        currentItems.push_back(item);
        currentItems.erase(currentItems.begin());
        removeChild(first);
        _retriveItem(first);
        ++endIndex;
        ++startIndex;
    } else if (first->y() > maskRect.y && startIndex > 0 && startIndex <= n) {
        --startIndex;
        auto item = _createItem();
        if (!item) return;
        addChild(item);
        _refreshItem(item, (*datas)[static_cast<size_t>(startIndex)]);
        item->setIndex(startIndex);
        item->setY(first->y() - item->height() - gap);
        item->setX(startX);
        currentItems.insert(currentItems.begin(), item);
        currentItems.pop_back();
        removeChild(last);
        _retriveItem(last);
        --endIndex;
    }
}

bool CReuseVerticalList::checkLocal() const {
    if (currentItems.empty()) return true;
    const auto& first = currentItems.front();
    const auto& last = currentItems.back();
    return first->y() > maskRect.y || last->y() + last->height() < maskRect.y + maskRect.height;
}

void CReuseVerticalList::roll() {
    if (currentItems.empty()) return;
    double top = currentItems.front()->y();
    double bottom = currentItems.back()->y() + currentItems.back()->height();
    double d = 0;
    if (bottom - top <= maskRect.height || top - startGap - maskRect.y > 0) {
        d = top - maskRect.y - startGap;
    } else if (bottom < maskRect.y + maskRect.height) {
        d = bottom - (maskRect.y + maskRect.height);
    } else {
        return;
    }
    if (d == 0) return;
    rollTimes = std::abs(static_cast<int>(d / 70)) + (std::fmod(d, 70.0) == 0 ? 0 : 1);
    speed = d / rollTimes;
    isSlide = false;
    isAutoRoll = true;
}

void CReuseVerticalList::dispose() {
    removeEventListener(DisplayEvents::ADDED_TO_STAGE, _onAdded);
    for (const auto& item : currentItems) {
        if (auto* p = item->parent()) p->removeChild(item.get());
        _retriveItem(item);
    }
    currentItems.clear();
    _scrollToY(0);
}

void CReuseVerticalList::initReuseItem(int reuseItemNum) { addNum = reuseItemNum / 2 * 2; }

}  // namespace zentrove

#pragma once
#include <memory>

#include "engine/ui/cpu/QCpuNode.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class CReuseScrollGrid;

// The picker's column of options: a vertically scrolling recycled grid of one
// column of 591 x 60 rows.
class ScrollSelectList : public QCpuNode {
public:
    // The last two are accepted and ignored.
    ScrollSelectList(std::shared_ptr<Json> textArray, Json cb, DisplayObjectPtr externalContainer = nullptr,
                     std::function<void()> extMouseUp = nullptr);
    ~ScrollSelectList() override;
    std::string className() const override { return "ScrollSelectList"; }

    const std::shared_ptr<CReuseScrollGrid>& scrollBox() const { return _scrollBox; }
    void setScrollBox(std::shared_ptr<CReuseScrollGrid> box) { _scrollBox = std::move(box); }

    void refreshView();
    void dispose() override;

protected:
    void onInitialize() override;

private:
    void _init();
    void _onSelectHandler(const Json& item, int index);

    std::shared_ptr<CReuseScrollGrid> _scrollBox;
    std::shared_ptr<Json> _textArray;
    Json _cb;
    platform::Guard _guard;
};

}  // namespace zentrove

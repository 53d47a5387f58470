#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/CListItemRender.h"

namespace zentrove {

class HeadGroup;

// A row of the head picker's grid: the art "qel.game.view.head.Item" as a
// HeadGroup, refreshed with the row of heads the grid gives it.
class HeadListItem : public CListItemRender {
public:
    HeadListItem();
    std::string className() const override { return "HeadListItem"; }

    void refreshData() override;
    const std::shared_ptr<HeadGroup>& group() const { return _group; }

private:
    std::shared_ptr<HeadGroup> _group;
};

}  // namespace zentrove

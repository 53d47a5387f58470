#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/cpu/QCpuNode.h"

namespace zentrove {

// The base of list views that wrap one recycled grid: init() (a subclass's)
// makes the grid; on first reaching the stage it is added and loaded; dispose
// destroys it.
class CListBase : public QCpuNode {
public:
    explicit CListBase(const std::string& name = "");
    std::string className() const override { return "CListBase"; }

    const std::shared_ptr<CReuseScrollGrid>& scrollBox() const { return _scrollBox; }
    void setScrollBox(std::shared_ptr<CReuseScrollGrid> box) { _scrollBox = std::move(box); }
    void dispose() override;
    virtual void init() {}

protected:
    void initialize() override;

    std::shared_ptr<CReuseScrollGrid> _scrollBox;
};

}  // namespace zentrove

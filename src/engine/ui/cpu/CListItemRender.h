#pragma once
#include <string>

#include "engine/ui/cpu/QCpuNode.h"
#include "engine/ui/func/IDestroyable.h"
#include "platform/Json.h"

namespace zentrove {

class CReuseScrollGrid;

// The base of the renderers of the classic recycled lists. It draws nothing:
// a subclass draws data() in refreshData(). Setting a value never redraws; the
// lists set index and data, then call doRefreshData().
class CListItemRender : public QCpuNode, public IDestroyable {
public:
    CListItemRender();
    std::string className() const override { return "CListItemRender"; }

    const Json& data() const { return _data; }
    void setData(const Json& value);
    int index() const { return _index; }
    void setIndex(int value);
    // The grid that made the renderer (it outlives its renderers); none for the vertical list.
    CReuseScrollGrid* owner() const { return _owner; }
    void setOwner(CReuseScrollGrid* value);
    bool isSelected() const { return _isSelected; }
    void setIsSelected(bool value);

    void doRefreshData() { refreshData(); }
    virtual void refreshData() {}
    // The grid runs it when it lets the renderer go; subclasses stop their listeners here.
    void destroy() override {}

protected:
    CReuseScrollGrid* _owner = nullptr;
    int _index = -1;
    Json _data;
    bool _isSelected = false;
};

}  // namespace zentrove

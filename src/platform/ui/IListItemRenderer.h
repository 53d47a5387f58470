#pragma once
#include "platform/Json.h"

namespace zentrove::platform::ui {

class List;

// What the list needs of its item renderers (which are controls too): the
// item shown, its index in the list's data, the owning list and the
// selected flag. A renderer announces a change of its selected flag with
// "change".
class IListItemRenderer {
public:
    virtual ~IListItemRenderer() = default;
    virtual const Json& data() const = 0;
    virtual void setData(const Json& value) = 0;
    virtual int index() const = 0;
    virtual void setIndex(int value) = 0;
    virtual List* owner() const = 0;
    virtual void setOwner(List* value) = 0;
    virtual bool isSelected() const = 0;
    virtual void setIsSelected(bool value) = 0;
};

}  // namespace zentrove::platform::ui

#pragma once
#include <memory>

#include "platform/Json.h"
#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/bundle/GpuBundleLayout.h"

namespace zentrove::platform::gpu {

// What the bundle runtime needs of a component class: it builds the entry's
// own layout as a content sprite and hands it over once, and assigns the
// placing record's editable properties after the placement. (The name is the
// display object's.)
class BundleComponent {
public:
    virtual ~BundleComponent() = default;
    virtual void initialization(const std::shared_ptr<GpuSprite>& componentContent) = 0;
    virtual Json editableProperties() const = 0;
    virtual void setEditableProperties(const Json& properties) = 0;
    // A blur or glow filter of the placing record; the component puts it on its display object.
    virtual void setBundleFilter(const GpuBundleFilter&) {}
};

}  // namespace zentrove::platform::gpu

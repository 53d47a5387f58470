#pragma once
#include <string>

#include "engine/module/IGameModule.h"
#include "platform/display/gpu/GpuSprite.h"

namespace zentrove {

// A control of the GPU tree: initialised once, when it first reaches the GPU
// stage (the kit's own set-up, then its parameters); can bring a child to the front.
class QELNode : public platform::gpu::GpuSprite {
public:
    using DisplayObjectPtr = platform::display::DisplayObjectPtr;

    explicit QELNode(const std::string& name = "", Params params = nullptr);
    std::string className() const override { return "QELNode"; }

    virtual void setParams(const Params& params);
    const Params& params() const { return _params; }
    bool isInitialized() const { return _isInitialized; }
    void bringtofront(const DisplayObjectPtr& object);
    void bringMetofrount();

protected:
    // Subclasses call the base first.
    virtual void initialize();

    Params _params;

private:
    bool _isInitialized = false;
    platform::Listener _addedHandler;
};

}  // namespace zentrove

#pragma once
#include <string>

#include "engine/module/IGameModule.h"
#include "platform/display/gpu/GpuSprite.h"

namespace zentrove {

// A plain GPU container set up once when it first reaches the GPU stage:
// parameters, then onInitialize.
class QELSprite : public platform::gpu::GpuSprite {
public:
    explicit QELSprite(const std::string& name = "", Params params = nullptr);
    std::string className() const override { return "QELSprite"; }
    virtual void setParams(const Params& params);
    bool isInitialized() const { return _isInitialized; }

protected:
    void initialize_addedToStageHandler(platform::Event& e);
    virtual void initialize();
    virtual void onInitialize() {}

    Params _params;
    bool _isInitialized = false;

private:
    platform::Listener _addedHandler;
};

}  // namespace zentrove

#pragma once
#include <memory>
#include <string>

#include "engine/module/IGameModule.h"
#include "platform/display/Sprite.h"

namespace zentrove {

// The base of every classic view: a named sprite with parameters, set up once
// when it first reaches the stage (parameters, then onInitialize), with a
// recursive disposal and forgiving child operations.
class QCpuNode : public platform::display::Sprite {
public:
    using DisplayObjectPtr = platform::display::DisplayObjectPtr;

    explicit QCpuNode(const std::string& name = "", Params params = nullptr);
    ~QCpuNode() override;
    std::string className() const override { return "QCpuNode"; }

    // Disposes the subtree (QCpuNode children get dispose, other containers are walked), then onDispose.
    void dispose() override;
    virtual void setParams(const Params& params);
    const Params& params() const { return _params; }
    bool isInitialized() const { return _isInitialized; }
    void removeFromParent(bool dispose = false);

    DisplayObjectPtr removeChild(const DisplayObjectPtr& child) override;
    DisplayObjectPtr addChildAt(const DisplayObjectPtr& child, int index) override;
    DisplayObjectPtr addChild(const DisplayObjectPtr& child) override;
    // The first event of the type unregisters the wrapper, then calls fn.
    void addOnceListener(const std::string& type, const platform::Listener& fn, bool useCapture = false,
                         int priority = 0, bool useWeak = false);

protected:
    void initialize_addedToStageHandler(platform::Event& e);
    virtual void initialize();
    virtual void onInitialize() {}
    virtual void onDispose() {}
    // The container's own insertion, unguarded, for subclasses that refuse addChildAt.
    DisplayObjectPtr insertChild(const DisplayObjectPtr& child, int index);

    Params _params;
    bool _isInitialized = false;

private:
    static void walkDispose(platform::display::DisplayObjectContainer& c);
    platform::Listener _addedHandler;
};

}  // namespace zentrove

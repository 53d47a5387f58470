#pragma once
#include "engine/ui/cpu/QCpuNode.h"

namespace zentrove {

// A classic view layer: on initialisation every object beneath it that listens
// for clicks gets a click sound, or the close-panel sound when its name holds
// "close"; nested layers wire their own subtree.
class QCpuLayer : public QCpuNode {
public:
    explicit QCpuLayer(const std::string& name = "", Params params = nullptr) : QCpuNode(name, std::move(params)) {}
    std::string className() const override { return "QCpuLayer"; }

    void addChildTo(const DisplayObjectPtr& child, double x, double y);

    // The three shared handlers.
    static const platform::Listener& clickSoundHandler();
    static const platform::Listener& closeSoundHandler();
    static const platform::Listener& openSoundHandler();

protected:
    void initialize() override;
    void _dealDisplayObject(platform::display::DisplayObject& object);
    virtual void addButtonSound(platform::display::DisplayObject& object);
    virtual void addOpenSound(platform::display::DisplayObject& object);
    virtual void addCloseSound(platform::display::DisplayObject& object);
    virtual void addClickSound(platform::display::DisplayObject& object);
};

}  // namespace zentrove

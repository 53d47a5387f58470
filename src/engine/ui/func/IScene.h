#pragma once

namespace zentrove {

// A screen the director can show and take down.
class IScene {
public:
    virtual ~IScene() = default;
    virtual void removeFromParent(bool dispose = false) = 0;
    virtual bool isGpuScene() const = 0;
};

}  // namespace zentrove

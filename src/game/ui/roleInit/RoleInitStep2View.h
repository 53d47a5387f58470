#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuNode.h"
#include "platform/EventDispatcher.h"

namespace zentrove {

namespace platform::display {
class TextField;
}

// The name step over the art "init2": name (a random one offered for the
// gender), signature, invite code, then the start.
class RoleInitStep2View : public QCpuNode {
public:
    // The longest name, in UTF-16 units.
    static constexpr size_t MAX_NAME_UNITS = 6;

    explicit RoleInitStep2View(DisplayObjectPtr art);
    std::string className() const override { return "RoleInitStep2View"; }

    // 0 boy, 1 girl.
    int gender = 0;

    // A random name for the gender, the head for it, and the step shown.
    void show();

    // How many UTF-16 units the UTF-8 text takes; a malformed byte counts as one.
    static size_t utf16Length(const std::string& text);

private:
    std::shared_ptr<platform::display::TextField> field(const char* name) const;
    DisplayObjectPtr part(const char* name) const;
    void start();

    DisplayObjectPtr _art;
    platform::Listener _onSignatureIn, _onSignatureOut, _onCodeIn, _onCodeOut;
    platform::Listener _onRandom, _onClose, _onStart;
};

}  // namespace zentrove

#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Json.h"

namespace zentrove {

// What the small shop boxes share: one clip of "msgbox.bundle" built when the
// box first reaches the popup layer, buttons by child name, and closing that
// removes and disposes the box. The background "bgMC" has no tap of its own.
class ShopBox : public QCpuLayer {
public:
    void close();
    bool isClosed() const { return _closed; }
    const platform::display::DisplayObjectPtr& content() const { return _content; }

    // A failed reply: one with a non-zero "errcode".
    static bool failed(const Json& reply);
    // The reply's "errmsg" as a text ("" when it has none).
    static std::string errmsg(const Json& reply);

protected:
    ShopBox(const std::string& nodeName, std::string artClass);
    void onInitialize() override;
    // Called once the art is there, before the buttons get their sounds.
    virtual void buildContent() {}
    // Wires a tap on the named child; false when the art lacks it.
    bool onTap(const std::string& child, std::function<void()> fn);
    // Puts the box on the popup layer.
    void show();

private:
    std::string _artClass;
    platform::display::DisplayObjectPtr _content;
    std::map<std::string, platform::Listener> _taps;
    bool _closed = false;
};

}  // namespace zentrove

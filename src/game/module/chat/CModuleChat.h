#pragma once
#include <memory>
#include <string>

#include "engine/module/CModuleBase.h"
#include "platform/Guard.h"
#include "platform/bundle/classic/ClassicClass.h"

namespace zentrove {

class ChatView;
class QELModalLayer;
class QCpuGpuScene;

// The world chat window: each enter lays a new ChatView over the running paired
// scene (the hub's) and a touch catcher over its GPU half; the exit keeps the
// unsent input for the next window and takes both down.
class CModuleChat : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleChat";
    static constexpr const char* CLASS_NAME = "qel.zentrove.chat";
    static constexpr const char* ITEM_CLASS = "qel.zentrove.chat.item";
    static constexpr const char* BUNDLE = "chat.bundle";

    CModuleChat();
    ~CModuleChat() override;

    // The open window reloads its list and goes to its end; nothing while none is open.
    void RefreshChatView();
    // The unsent input kept between windows is forgotten.
    void ClearOldChatInput();

    const std::string& keptInput() const { return _keptInput; }
    const std::shared_ptr<ChatView>& view() const { return _view; }
    const std::shared_ptr<QELModalLayer>& modal() const { return _modal; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _show(const platform::classic::ClassicClassPtr& cls, const std::string& channel);
    void _takeDown();

    std::string _keptInput;
    std::shared_ptr<ChatView> _view;
    std::shared_ptr<QELModalLayer> _modal;
    bool _pending = false;
    // Reset on exit: art that arrives after it builds nothing.
    platform::Guard _entry;
};

}  // namespace zentrove

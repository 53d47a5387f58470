#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Subscription.h"

namespace zentrove {

// The dialog shown while matchmaking waits for an opponent: the hall art's
// waiting clip with one cancel button. A tap on cancel runs the kept callback
// once; closing is left to the owner, which waits for its leave reply.
class HallWaitPairDialog : public QCpuLayer {
public:
    using Callback = std::function<void()>;
    static constexpr const char* NAME = "HallWaitPairDialog";
    static constexpr const char* CLASS_NAME = "hall.waitPair";

    explicit HallWaitPairDialog(Callback onCancel);
    std::string className() const override { return NAME; }

    // Made and put on the classic root's popup layer.
    static std::shared_ptr<HallWaitPairDialog> popWithData(Callback onCancel);

    // Removes and disposes the dialog; later calls do nothing.
    void close();
    // Whether the hall art gave the clip (without it there is no cancel button).
    bool hasArt() const { return _clip != nullptr; }
    bool closed() const { return _closed; }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void _onCancel();

    Callback _cancel;
    platform::display::DisplayObjectPtr _clip;
    platform::Subscriptions _listening;
    bool _closed = false;
};

}  // namespace zentrove

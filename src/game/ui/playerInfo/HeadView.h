#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuNode.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"

namespace zentrove {

class HeadImageLoader;

// One slot of the head picker, drawn into its slot art's "headContainer": the
// head it keeps, or the empty-slot picture; a tap makes it the player's head.
class HeadView : public QCpuNode {
public:
    static constexpr const char* EMPTY_HEAD = "card_head_0000.png";
    static constexpr double SIZE = 118;

    // Made on a slot art; the view goes into its "headContainer" when added with attach.
    explicit HeadView(DisplayObjectPtr slot);
    // Puts the view into the slot's "headContainer" (the slot itself when it has none).
    static std::shared_ptr<HeadView> attach(const DisplayObjectPtr& slot);
    std::string className() const override { return "HeadView"; }

    // Shows the entry and keeps it; an empty one shows the empty slot and keeps the earlier entry.
    void refresh(const std::string& entry);
    const std::string& entry() const { return _entry; }
    const std::shared_ptr<HeadImageLoader>& picture() const { return _head; }
    // The slot art, which holds the view (so it is held weakly here).
    DisplayObjectPtr slot() const { return _slot.lock(); }

protected:
    void onDispose() override;

private:
    void _choose();

    std::weak_ptr<platform::display::DisplayObject> _slot;
    std::shared_ptr<HeadImageLoader> _head;
    std::string _entry;
    platform::Listener _onTap;
    platform::Guard _guard;
};

}  // namespace zentrove

#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/cpu/CListItemRender.h"
#include "platform/EventDispatcher.h"

namespace zentrove {

class QCpuImageLoader;
namespace platform::display {
class Sprite;
}

// One offer of the fragment exchange: the card or random pick, its fragment
// price, the S or A plates, the lock of S offers below the S level, the VIP
// logo and the picked look. A tap right of the picture selects; a tap on the
// picture opens the card's details.
class CardFragmentRenderer : public CListItemRender {
public:
    static constexpr const char* BUNDLE = "fragment.bundle";
    static constexpr const char* ITEM_CLASS = "card.fragment.item";
    static constexpr const char* RANDOM_PICTURE = "card_head_0000.png";
    static constexpr double TAP_X = 130;
    static constexpr double TAP_WIDTH = 243;
    static constexpr double TAP_HEIGHT = 175;

    CardFragmentRenderer();
    ~CardFragmentRenderer() override;
    std::string className() const override { return "CardFragmentRenderer"; }

    void refreshData() override;
    void destroy() override;

    platform::display::DisplayObjectPtr part(const std::string& name) const;
    const std::shared_ptr<platform::display::Sprite>& tapArea() const { return _tapArea; }
    const std::shared_ptr<QCpuImageLoader>& picture() const { return _head; }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void build();
    void draw();
    void plates(bool s);
    void noPlates();
    void look(bool picked);
    void show(const std::string& name, bool on) const;
    void setText(const std::string& name, const std::string& text) const;

    void onSelectTap();
    void onLockTap();
    void onPicture();

    platform::display::DisplayObjectPtr _clip;
    platform::display::DisplayObjectPtr _lock;
    std::shared_ptr<QCpuImageLoader> _head;
    std::shared_ptr<platform::display::Sprite> _tapArea;
    bool _lockWired = false;
    std::vector<std::pair<platform::display::DisplayObject*, platform::Listener>> _clicks;
};

}  // namespace zentrove

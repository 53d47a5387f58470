#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/CListItemRender.h"
#include "platform/EventDispatcher.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/Shape.h"

namespace zentrove {

class QCpuImageLoader;

// One line of the world chat: the sender's head in its frame, and the text on
// the right for the player's own lines, on the left behind the nickname for
// the others'. Every text is shown as it came, never as markup.
class ChatItemRenderer : public CListItemRender {
public:
    static constexpr double HEAD_SCALE = 0.6;
    // A field taller than this has wrapped.
    static constexpr double ONE_LINE_HEIGHT = 40;
    static constexpr double TEXT_Y = 20;
    static constexpr double LINE_HEIGHT = 37;
    static constexpr double LINE_LIFT = 14;

    // cls: the row's art class "qel.zentrove.chat.item".
    explicit ChatItemRenderer(platform::classic::ClassicClassPtr cls);
    ~ChatItemRenderer() override;
    std::string className() const override { return "ChatItemRenderer"; }

    void refreshData() override;
    void destroy() override;

    // The row's clip (none when the art was missing) and its parts.
    const platform::display::DisplayObjectPtr& mc() const { return _mc; }
    platform::display::DisplayObject* part(const std::string& name) const;
    const std::shared_ptr<QCpuImageLoader>& head() const { return _head; }

    // The y of a shown text of that height.
    static double textY(double textHeight);

private:
    void _build();
    void _drawVip(platform::display::DisplayObject* frame);
    void _onTap();

    platform::classic::ClassicClassPtr _cls;
    platform::display::DisplayObjectPtr _mc;
    std::shared_ptr<QCpuImageLoader> _head;
    std::shared_ptr<platform::display::Shape> _underline;
    std::vector<std::pair<platform::display::DisplayObject*, platform::Listener>> _taps;
    bool _built = false;
};

}  // namespace zentrove

/*
 * Owns the single classic root and fits it to the screen. The static accessors share one slot,
 * which oPtr fills on demand and setO or reset can replace or empty. The constructor stacks the
 * layers back to front; initialize places the letterbox in the root's parent, and setViewPort
 * redraws it in that parent's coordinates, outside the root's own scaling.
 */
#include "engine/ui/cpu/QCpuRootNode.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/appconfig/CToolAssert.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"

namespace zentrove {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::display::Rectangle;

namespace {
std::shared_ptr<QCpuRootNode>& slot() {
    static std::shared_ptr<QCpuRootNode> s;
    return s;
}

// A stand-in for the art: dark at the viewport's edge, lighter outwards, so a mirrored copy shows.
std::shared_ptr<BitmapData> defaultBorder() {
    auto b = std::make_shared<BitmapData>(120, 640, false, 0xFF202020);
    for (int x = 0; x < 120; ++x) {
        // Runs from 32 at x = 0 to 151 at x = 119, so it stays within one byte when shifted into
        // the red and green channels.
        auto v = static_cast<uint32_t>(0x20 + x);
        b->fillRect({static_cast<double>(x), 0, 1, 640}, 0xFF000000u | (v << 16) | (v << 8) | 0x40);
    }
    return b;
}
}  // namespace

std::function<std::shared_ptr<BitmapData>()> QCpuRootNode::borderArt = defaultBorder;

QCpuRootNode& QCpuRootNode::o() { return *oPtr(); }

std::shared_ptr<QCpuRootNode> QCpuRootNode::oPtr() {
    if (!slot()) slot() = std::make_shared<QCpuRootNode>();
    return slot();
}

void QCpuRootNode::setO(std::shared_ptr<QCpuRootNode> root) { slot() = std::move(root); }
std::shared_ptr<QCpuRootNode> QCpuRootNode::existing() { return slot(); }
void QCpuRootNode::reset() { slot().reset(); }

QCpuRootNode::QCpuRootNode()
    : QCpuNode("QELRootNode"),
      _normalLayer(std::make_shared<QCpuLayer>()),
      _aboveLayer(std::make_shared<QCpuModalLayer>()),
      _loadLayer(std::make_shared<QCpuModalLayer>()),
      _topLayer(std::make_shared<QCpuModalLayer>()),
      _debugLayer(std::make_shared<QCpuLayer>()),
      _roundMask(std::make_shared<platform::display::Sprite>()) {
    insertChild(_normalLayer, 0);
    insertChild(_aboveLayer, 1);
    insertChild(_loadLayer, 2);
    insertChild(_topLayer, 3);
    insertChild(_debugLayer, 4);
}

QCpuNode::DisplayObjectPtr QCpuRootNode::addChildAt(const DisplayObjectPtr& child, int index) {
    CToolAssert::Assert(false, "not allow to addChild to RootNode");
    return insertChild(child, index);
}

void QCpuRootNode::initialize() {
    QCpuNode::initialize();
    // Appended to the parent's children, so the mask draws above the root.
    if (parent()) parent()->addChild(_roundMask);
}

void QCpuRootNode::setViewPort(const Rectangle& vp) {
    auto* st = dynamic_cast<platform::display::Stage*>(stage());
    // Without a stage the screen is taken to end at the viewport's far edges, so the right and
    // bottom strips have no size.
    double W = st ? st->stageWidth() : vp.right(), H = st ? st->stageHeight() : vp.bottom();
    double scale = vp.width / CApplicationConfig::o().STAGE_WIDTH;
    setX(vp.x);
    setY(vp.y);
    setScaleX(scale);
    setScaleY(scale);

    auto& g = _roundMask->graphics();
    g.clear();
    g.beginFill(0x000000, 1);
    // Left, top, right and bottom strips. With W = 1000, H = 600 and a viewport 800 by 600 at
    // (100, 0), the side strips cover 0 to 100 and 900 to 1000, and the other two are empty.
    g.drawRect(0, 0, vp.x, H);
    g.drawRect(0, 0, W, vp.y);
    g.drawRect(vp.right(), 0, W - vp.right(), H);
    g.drawRect(0, vp.bottom(), W, H - vp.bottom());
    g.endFill();

    if (CApplicationConfig::CHANID == CApplicationConfig::CHANID_XIAOMI) {
        _roundMask->removeChildren();
        auto art = borderArt ? borderArt() : nullptr;
        if (art) {
            auto left = std::make_shared<Bitmap>(art);
            // The negative scale mirrors the art leftwards from vp.x: at scale 0.5, a picture 120
            // wide covers vp.x - 60 to vp.x.
            left->setScaleX(-scale);
            left->setScaleY(scale);
            left->setX(vp.x);
            left->setY(0);
            auto right = std::make_shared<Bitmap>(art);
            right->setScaleX(scale);
            right->setScaleY(scale);
            right->setX(vp.right());
            right->setY(0);
            _roundMask->addChild(left);
            _roundMask->addChild(right);
        }
    }
}

}  // namespace zentrove

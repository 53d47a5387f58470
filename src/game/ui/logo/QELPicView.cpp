/*
 * Adds the picture to the root's above layer on construction and detaches it in removeView, where
 * a second call does nothing.
 */
#include "game/ui/logo/QELPicView.h"

#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/engine/Zentrove.h"

namespace zentrove {

QELPicView::QELPicView() {
    _picture = std::make_shared<platform::display::Bitmap>(Zentrove::Default());
    _picture->setName("QELPicView");
    _picture->setSmoothing(true);
    _picture->setX(0);
    _picture->setY(0);
    QCpuRootNode::o().aboveLayer().addChild(_picture);
}

void QELPicView::removeView() {
    if (!_picture) return;
    // With no root left there is nothing to detach from, and the picture is simply released.
    if (auto root = QCpuRootNode::existing()) root->aboveLayer().removeChild(_picture);
    _picture.reset();
}

}  // namespace zentrove

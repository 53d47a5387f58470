#pragma once
#include <memory>

#include "platform/display/Bitmap.h"

namespace zentrove {

// The splash picture on the classic root's above layer at the design origin,
// smoothed; the root's scaling fits it to the screen.
class QELPicView {
public:
    // Puts the picture up.
    QELPicView();
    QELPicView(const QELPicView&) = delete;
    QELPicView& operator=(const QELPicView&) = delete;

    // Takes the picture down and forgets it.
    void removeView();
    const std::shared_ptr<platform::display::Bitmap>& picture() const { return _picture; }

private:
    std::shared_ptr<platform::display::Bitmap> _picture;
};

}  // namespace zentrove

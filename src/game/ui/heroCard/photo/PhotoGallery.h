#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/CListBase.h"
#include "platform/Json.h"

namespace zentrove {

class CHeroCardInfo;
class CAccountInfo;

// The chooser's strip of portraits: one row of cells as large as its window,
// so exactly one face shows; it is moved by the arrows alone.
class PhotoGallery : public CListBase {
public:
    static constexpr int VIEW_WIDTH = 279;
    static constexpr int VIEW_HEIGHT = 418;
    static constexpr int GAP = 10;
    static constexpr int POOL_SIZE = 5;

    // The faces are the items, in portrait order.
    PhotoGallery(std::shared_ptr<CHeroCardInfo> info, std::shared_ptr<CAccountInfo> account, Json faces);
    std::string className() const override { return "PhotoGallery"; }

    void init() override;
    // Brings the face at index into the window over ms (0: at the next frame).
    void scrollToIndex(int index, int ms);

    const std::shared_ptr<Json>& faces() const { return _faces; }
    const std::shared_ptr<CHeroCardInfo>& info() const { return _info; }
    const std::shared_ptr<CAccountInfo>& account() const { return _account; }

private:
    std::shared_ptr<CHeroCardInfo> _info;
    std::shared_ptr<CAccountInfo> _account;
    std::shared_ptr<Json> _faces;
};

}  // namespace zentrove

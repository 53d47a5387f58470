#pragma once
#include <memory>

namespace zentrove {

// Keeps an object alive until the loop's next timer pass. A view that takes
// itself off the tree from inside a pointer event would otherwise be freed
// while that event still runs through it and its children.
class CReleaseLater {
public:
    static void hold(std::shared_ptr<const void> object);
};

}  // namespace zentrove

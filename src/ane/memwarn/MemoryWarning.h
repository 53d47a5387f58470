#pragma once
#include <memory>

#include "platform/EventDispatcher.h"

namespace zentrove {

namespace platform::ane {
class ExtensionContext;
}

// The memory-warning extension: one context for the run, made by the first
// wrapper, which alone hears its reports.
class MemoryWarning : public platform::EventDispatcher {
public:
    static constexpr const char* EXTENSION_ID = "com.qel.ane.memwarn";

    MemoryWarning();
    ~MemoryWarning() override;

    void addObserver();
    bool isMemLow();
    bool hearsReports() const { return _hearing; }
    static void reset();

private:
    platform::Listener _statusListener;
    bool _hearing = false;
};

}  // namespace zentrove

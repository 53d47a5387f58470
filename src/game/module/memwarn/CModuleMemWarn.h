#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"

namespace zentrove {

class MemoryWarning;

// Keeps the memory-warning extension (Android only) for a check of low memory.
class CModuleMemWarn : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleMemWarn";
    CModuleMemWarn();
    ~CModuleMemWarn() override;

    // On Android the extension's answer; elsewhere false without asking.
    static bool IsMemoryLow();
    MemoryWarning* memoryWarning() const { return _memWarn.get(); }

protected:
    void onInit(const Params& params) override;

private:
    std::unique_ptr<MemoryWarning> _memWarn;
};

}  // namespace zentrove

/*
 * Creates the memory-warning extension on Android alone, and answers a static low-memory check
 * through the instance the module manager holds, so a caller needs no module pointer.
 */
#include "game/module/memwarn/CModuleMemWarn.h"

#include "ane/memwarn/MemoryWarning.h"
#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/utils/ManufacturerUtils.h"

namespace zentrove {

CModuleMemWarn::CModuleMemWarn() : CModuleBase(NAME) {}
CModuleMemWarn::~CModuleMemWarn() = default;

void CModuleMemWarn::onInit(const Params& params) {
    CModuleBase::onInit(params);
    if (ManufacturerUtils::getManufacturerType() == ManufacturerUtils::TYPE_ANDROID)
        _memWarn = std::make_unique<MemoryWarning>();
}

bool CModuleMemWarn::IsMemoryLow() {
    if (ManufacturerUtils::getManufacturerType() != ManufacturerUtils::TYPE_ANDROID) return false;
    auto* module = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleMemWarn>(NAME);
    // A module that is not registered, or whose onInit has not made the extension yet, counts as
    // memory not low.
    return module && module->_memWarn && module->_memWarn->isMemLow();
}

}  // namespace zentrove

#pragma once
#include "game/data/CStoredRecordModule.h"

namespace zentrove {

// The player level at the last level-up seen on this device, kept across runs.
class CDataLoginLevel : public CStoredRecordModule {
public:
    static constexpr const char* NAME = "CDataLoginLevel";
    static constexpr const char* STORE_KEY = "KDataLoginLevel";

    CDataLoginLevel() : CStoredRecordModule(NAME, STORE_KEY) {}
};

}  // namespace zentrove

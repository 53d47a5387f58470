#pragma once
#include "game/data/CStoredRecordModule.h"

namespace zentrove {

// The login identity and the chosen server {uid, token, serverid}, kept across runs.
class CDataAuth : public CStoredRecordModule {
public:
    static constexpr const char* NAME = "CDataAuth";
    static constexpr const char* STORE_KEY = "KDataAuth";

    CDataAuth() : CStoredRecordModule(NAME, STORE_KEY) {}
};

}  // namespace zentrove

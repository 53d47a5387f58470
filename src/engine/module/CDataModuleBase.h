#pragma once
#include "engine/module/CModuleBase.h"
#include "engine/utils/CToolDataStore.h"

namespace zentrove {

// The base of the modules that hold the player's state.
class CDataModuleBase : public CModuleBase {
public:
    explicit CDataModuleBase(std::string name) : CModuleBase(std::move(name)) {}

    virtual Json getData(const Params& params = nullptr);
    virtual void setData(const Json& data, const Params& params = nullptr);
    // Starts a server fetch whose reply the module announces.
    virtual Json getRemoteData(const Params& params = nullptr);

    // Hands the object to the local store under key: written at once with
    // noCache, otherwise at the store's next flush.
    void saveData(CToolDataStore::Value data, const std::string& key, bool noCache = false);
    // The store's object for key: one still waiting to be written first, else
    // the stored one; none when there is none.
    CToolDataStore::Value loadData(const std::string& key);
};

}  // namespace zentrove

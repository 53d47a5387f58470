#pragma once
#include <memory>
#include <string>

#include "engine/module/CDataModuleBase.h"
#include "platform/Json.h"

namespace zentrove {

// A data module that holds one record, kept in the local store under its
// key and announced on the bus under the same text on every set.
class CStoredRecordModule : public CDataModuleBase {
public:
    // A copy: callers change it and set it back.
    Json getData(const Params& params = nullptr) override;
    void setData(const Json& data, const Params& params = nullptr) override;

protected:
    CStoredRecordModule(std::string name, std::string storeKey)
        : CDataModuleBase(std::move(name)), _storeKey(std::move(storeKey)) {}

    // The record when the store holds none, or holds something that is no record.
    virtual Json firstRecord() const { return Json::object(); }

    void onInit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    std::string _storeKey;
    std::shared_ptr<Json> _record;
};

}  // namespace zentrove

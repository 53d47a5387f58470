#pragma once
#include "engine/module/CDataModuleBase.h"
#include "platform/Json.h"

namespace zentrove {

// Holds CPublicConfig::o() and keeps it on the device.
class CDataPublicConfig : public CDataModuleBase {
public:
    static constexpr const char* NAME = "CDataPublicConfig";
    static constexpr const char* STORE_KEY = "KDataPublicConfig";

    CDataPublicConfig() : CDataModuleBase(NAME) {}

    // CPublicConfig::o() as one record.
    Json getData(const Params& params = nullptr) override;
    // Copies the record's keys onto the configuration and stores the whole of it.
    void setData(const Json& data, const Params& params = nullptr) override;

protected:
    void onInit(const Params& params) override;
};

}  // namespace zentrove

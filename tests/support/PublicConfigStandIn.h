#pragma once
#include "engine/module/CDataModuleBase.h"
#include "platform/Json.h"

namespace zentrove::test {

// A minimal "CDataPublicConfig" for engine tests, until the game's own data
// module exists: it holds one configuration object, copies given fields onto
// it, and keeps it in the local store under "KDataPublicConfig".
class PublicConfigStandIn : public CDataModuleBase {
public:
    static constexpr const char* NAME = "CDataPublicConfig";
    static constexpr const char* STORE_KEY = "KDataPublicConfig";

    PublicConfigStandIn() : CDataModuleBase(NAME) {}

    // Adds the class to the class table, so the engine made next registers it.
    static void registerClass();

    Json getData(const Params& params = nullptr) override;
    void setData(const Json& data, const Params& params = nullptr) override;

    // How often setData stored the object.
    int saves = 0;

protected:
    void onInit(const Params& params) override;

private:
    Json _config = Json::object();
};

}  // namespace zentrove::test

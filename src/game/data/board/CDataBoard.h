#pragma once
#include <nlohmann/json.hpp>

#include "engine/module/CDataModuleBase.h"

namespace zentrove {

// The notice board's new-content flags {hasNewMission, hasNewActivity, hasNewSysAnnounce}.
class CDataBoard : public CDataModuleBase {
public:
    static constexpr const char* NAME = "CDataBoard";

    CDataBoard() : CDataModuleBase(NAME) {}

    // Null before the first set.
    nlohmann::json getData(const Params& = nullptr) override { return _record; }
    void setData(const nlohmann::json& data, const Params& = nullptr) override {
        if (!data.is_null()) _record = data;
    }

private:
    nlohmann::json _record;
};

}  // namespace zentrove

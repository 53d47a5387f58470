#pragma once
#include "engine/module/CDataModuleBase.h"
#include "platform/Json.h"

namespace zentrove {

// The notice board's new-content flags {hasNewMission, hasNewActivity, hasNewSysAnnounce}.
class CDataBoard : public CDataModuleBase {
public:
    static constexpr const char* NAME = "CDataBoard";

    CDataBoard() : CDataModuleBase(NAME) {}

    // Null before the first set.
    Json getData(const Params& = nullptr) override { return _record; }
    void setData(const Json& data, const Params& = nullptr) override {
        if (!data.is_null()) _record = data;
    }

private:
    Json _record;
};

}  // namespace zentrove

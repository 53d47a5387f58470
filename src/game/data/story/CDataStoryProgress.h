#pragma once
#include <nlohmann/json.hpp>

#include "engine/module/CDataModuleBase.h"

namespace zentrove {

// The player's story progress records, grouped by chapter ("mapStageId") in the
// order the server sent them; the group of chapter c sits at position c - 1.
class CDataStoryProgress : public CDataModuleBase {
public:
    CDataStoryProgress() : CDataModuleBase("CDataStoryProgress") {}

    // The grouped progress: an array of arrays of records.
    nlohmann::json getData(const Params& params = nullptr) override;
    // Holds the array of records (anything else counts as none) and regroups.
    void setData(const nlohmann::json& data, const Params& params = nullptr) override;
    // Replaces every held record of the same chapter and level ("3" equals 3), or
    // appends the record when none matches; then regroups.
    void updateProgress(const nlohmann::json& record);

    const nlohmann::json& records() const { return _records; }

protected:
    void onDestroy(const Params& params) override;

private:
    void regroup();

    nlohmann::json _records = nlohmann::json::array();
    nlohmann::json _groups = nlohmann::json::array();
};

}  // namespace zentrove

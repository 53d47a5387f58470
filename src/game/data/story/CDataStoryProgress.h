#pragma once
#include "engine/module/CDataModuleBase.h"
#include "platform/Json.h"

namespace zentrove {

// The player's story progress records, grouped by chapter ("mapStageId") in the
// order the server sent them; the group of chapter c sits at position c - 1.
class CDataStoryProgress : public CDataModuleBase {
public:
    CDataStoryProgress() : CDataModuleBase("CDataStoryProgress") {}

    // The grouped progress: an array of arrays of records.
    Json getData(const Params& params = nullptr) override;
    // Holds the array of records (anything else counts as none) and regroups.
    void setData(const Json& data, const Params& params = nullptr) override;
    // Replaces every held record of the same chapter and level ("3" equals 3), or
    // appends the record when none matches; then regroups.
    void updateProgress(const Json& record);

    const Json& records() const { return _records; }

protected:
    void onDestroy(const Params& params) override;

private:
    void regroup();

    Json _records = Json::array();
    Json _groups = Json::array();
};

}  // namespace zentrove

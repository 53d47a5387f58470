#pragma once
#include <string>
#include <vector>

#include "engine/module/CDataModuleBase.h"
#include "platform/Json.h"

namespace zentrove {

// One level of the training course.
struct PreludeLevel {
    int levelid = 0;
    std::string guideid;     // passed when the level starts
    std::string endguideid;  // passed when it is won; opens the next level
    std::string dramaid;
    std::string head;
    std::string name;
    std::string title;
    std::string desc;

    Json toJson() const;
    static PreludeLevel fromJson(const Json& record);
};

// The six training levels: built-in records with the table "prelude" laid over them.
class CDataPrelude : public CDataModuleBase {
public:
    static constexpr const char* DEFAULT_DESC = "点击开始战斗";

    CDataPrelude() : CDataModuleBase("CDataPrelude") {}

    Json getData(const Params& params = nullptr) override;
    // An array of records replaces the held ones; anything else is refused with a log line.
    void setData(const Json& data, const Params& params = nullptr) override;
    const std::vector<PreludeLevel>& data() const { return _levels; }

    static std::vector<PreludeLevel> builtInLevels();

protected:
    void onInit(const Params& params) override;

private:
    std::vector<PreludeLevel> _levels;
};

}  // namespace zentrove

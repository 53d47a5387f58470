#pragma once
#include <map>
#include <string>

#include "engine/module/CModuleBase.h"
#include "platform/Json.h"

namespace zentrove {

// The battle's frame: records the parameters, picks the background, makes
// the duel's data module and enters the loading module; leaving it ends the
// whole battle.
class CModuleBattle : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleBattle";
    static constexpr const char* BG_TABLE = "battlebg";

    CModuleBattle();

    // The background row for these parameters (a random row when bgid is
    // absent or unknown) and the local time of day; fills bgImageName and animBgName.
    void chooseBackground(Json& params);

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;

private:
    const Json* bgRow(const std::string& bgid);

    // The table's rows by bgid, built on first need and kept for the run.
    std::map<std::string, Json> _bgIndex;
    bool _bgIndexed = false;
};

}  // namespace zentrove

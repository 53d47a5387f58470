#pragma once
#include <memory>
#include <string>

#include "platform/Json.h"

namespace zentrove {

// The running battle's enter parameters (shared with the battle module, not
// copied: the entry adds keys to them, merged duels overwrite "battleType")
// and the battle speed. No parameters between battles.
class BattleParams {
public:
    // The parameters, or null between battles.
    static Json* params() { return _params.get(); }
    static std::shared_ptr<Json> sharedParams() { return _params; }
    static void setParams(std::shared_ptr<Json> params) { _params = std::move(params); }
    // Makes a parameter object holding a copy of the given one.
    static void setParams(const Json& params) { _params = std::make_shared<Json>(params); }
    static void clear() { _params.reset(); }
    // Writes the battle type, making an empty parameter object first when there is none.
    static void setBattleType(const Json& type);
    // The battle type of the parameters; 0 when none.
    static int battleType();
    // The level of the parameters as text ("1-3-1", "0-2-0", ...); "" when none.
    static std::string level();

    // The battle speed setting: 1, 1.5 or 2. Every battle animation divides its durations by it.
    static double battleSpeed();

private:
    static inline std::shared_ptr<Json> _params;
};

}  // namespace zentrove

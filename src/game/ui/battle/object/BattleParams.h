#pragma once
#include <memory>
#include <nlohmann/json.hpp>

namespace zentrove {

// The running battle's enter parameters (shared with the battle module, not
// copied: the entry adds keys to them, merged duels overwrite "battleType")
// and the battle speed. No parameters between battles.
class BattleParams {
public:
    // The parameters, or null between battles.
    static nlohmann::json* params() { return _params.get(); }
    static std::shared_ptr<nlohmann::json> sharedParams() { return _params; }
    static void setParams(std::shared_ptr<nlohmann::json> params) { _params = std::move(params); }
    // Makes a parameter object holding a copy of the given one.
    static void setParams(const nlohmann::json& params) { _params = std::make_shared<nlohmann::json>(params); }
    static void clear() { _params.reset(); }
    // Writes the battle type, making an empty parameter object first when there is none.
    static void setBattleType(const nlohmann::json& type);
    // The battle type of the parameters; 0 when none.
    static int battleType();

    // The battle speed setting: 1, 1.5 or 2. Every battle animation divides its durations by it.
    static double battleSpeed();

private:
    static inline std::shared_ptr<nlohmann::json> _params;
};

}  // namespace zentrove

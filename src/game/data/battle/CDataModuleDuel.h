#pragma once
#include <memory>

#include "engine/module/CDataModuleBase.h"
#include "game/ui/battle/object/Duel.h"
#include "platform/Json.h"

namespace zentrove {

// The duel being played; every battle view reads it.
class CDataModuleDuel : public CDataModuleBase {
public:
    static constexpr const char* NAME = "CDataModuleDuel";

    CDataModuleDuel() : CDataModuleBase(NAME) {}

    // The engine's duel module, or none where it is not registered.
    static CDataModuleDuel* registered();
    // The duel being played: that module's duel, or none.
    static std::shared_ptr<Duel> current();

    // The duel as one record; null before init (the record itself: duel()).
    Json getData(const Params& params = nullptr) override;
    // Merges a duel record into the current duel; null is ignored. Fires "KDataDuel".
    void setData(const Json& data, const Params& params = nullptr) override;
    // Makes the duel the current one. Fires "KDataDuel".
    void setDuel(std::shared_ptr<Duel> duel);
    // The current duel itself; none before init.
    std::shared_ptr<Duel> duel() const { return _duel; }

protected:
    void onInit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void announce();
    std::shared_ptr<Duel> _duel;
};

}  // namespace zentrove

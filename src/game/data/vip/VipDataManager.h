#pragma once
#include <map>
#include <string>

#include "platform/Json.h"

namespace zentrove {

// The VIP benefits by VIP level, from the table "vip" (read once into a map by id).
// VIP level 0 has no benefit; a level the table does not hold has none either
// (with one log line).
class VipDataManager {
public:
    static int GetUserFreeRestHeroTimes(int vipLevel);  // -1: unlimited
    static bool CanUserFreeRestHero(int vipLevel);
    static unsigned GetUserCombineCardNum(int vipLevel);
    static unsigned GetUserCostDownLevel(int vipLevel);
    static unsigned GetUserFreeDiamond(int vipLevel);
    static unsigned GetUserFreeEnergy(int vipLevel);
    static unsigned GetUserFreeHamburg(int vipLevel);
    static double GetUserExpCoinGain(int vipLevel);
    static double GetUserDigGain(int vipLevel);
    static bool hasUserDogpack(int vipLevel);
    static bool hasUserGodenFrame(int vipLevel);

    // Forgets the map, so the next getter reads the table again (tests).
    static void reset();

private:
    // The benefit's value at the VIP level; 0 for level 0 and for a row not there.
    static double value(const std::string& benefit, int vipLevel);
    static unsigned whole(const std::string& benefit, int vipLevel);
    static inline std::map<std::string, Json> _rows;
    static inline bool _read = false;
};

}  // namespace zentrove

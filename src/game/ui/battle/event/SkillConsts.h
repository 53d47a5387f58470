/*
 * Groups integer operation codes into three nested sets that are numbered independently, so a code
 * means something only together with its set: 1 is AddLeadership, ValueChange or AddLife,
 * depending on the set it is read against. The values have to match what the server sends, so they
 * can't be renumbered here alone.
 */
#pragma once

namespace zentrove {

// The operation type codes the server sends in a round's operation list.
struct SkillConsts {
    struct SkillTriggerAnimType {
        static constexpr int AddLeadership = 1;
        static constexpr int SubLeadership = 2;
        static constexpr int NoAffect = 3;
        static constexpr int CopyLeadership = 4;
        static constexpr int AddPower = 6;
        static constexpr int SubPower = 7;
        static constexpr int CopyPower = 9;
        static constexpr int AddStrength = 11;
        static constexpr int SubStrength = 12;
        static constexpr int CopyPersonal = 16;
        // Same value as CopyPersonal, so the two can't be told apart at run time and one switch
        // can't have a case label for both.
        static constexpr int Copy = 16;
        static constexpr int CopyGroup = 17;
        static constexpr int SilentPersonalSkill = 18;
        static constexpr int SilentGroupSkill = 19;
        static constexpr int AddLife = 20;
        static constexpr int AddLifeContLimit = 23;
        static constexpr int SubLife = 24;
        static constexpr int SubLifeContLimit = 25;
        static constexpr int Attack = 28;
        static constexpr int AddSoldier = 33;
        static constexpr int SubSoldier = 34;
        static constexpr int AttackCard = 37;
        static constexpr int ElementalBuff = 39;
        static constexpr int Crit = 40;
    };
    struct SkillResolveAnimType {
        static constexpr int ValueChange = 1;
        static constexpr int ContEffect = 2;
        static constexpr int ContEffectEnd = 3;
        static constexpr int AddExp = 4;
    };
    struct ContEffectAnimType {
        static constexpr int AddLife = 1;
        static constexpr int SubLife = 2;
    };
};

}  // namespace zentrove

#pragma once
// The arts catalogue: one row per art (id, icon, name, description, prices, tree links, starting
// level, action factory) and a definition class per art that answers from its row. Definitions
// hold no state; any two of one art are interchangeable.
#include "engine/core/SharedPtr.h"
#include "engine/core/WString.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace tesk {

class PlayerCharacter;
class PlayerSkill;

// Arts ids: Sera's below 1000, Saki's 1000..1999, the EX arts 100010 (Sera) and 101010 (Saki).
constexpr bool isExArtsId(int id) {
    return id >= 100000;
}
constexpr bool isSakiArtsId(int id) {
    return id % 100000 >= 1000;
}

// Builds the action an art starts; empty while the art has none.
using ArtsFactory = vx::SharedPtr<PlayerSkill> (*)(PlayerCharacter& owner, int level, int slot,
                                                   int keptSpellKind);

struct ArtsPrerequisite {
    int id = 0; // 0 ends the list
    int level = 0;
};

using ArtsCosts = std::array<int, 3>; // mana for 0->1, 1->2, 2->3

struct ArtsRow {
    int id;
    int icon; // PlayerImage id
    std::u16string_view name;
    std::u16string_view description;
    ArtsCosts costs;
    std::array<ArtsPrerequisite, 3> prerequisites;
    std::array<int, 4> successors; // 0 ends the list
    int startLevel;                // in a new game
    ArtsFactory factory;
};

// Every art, in the arts table's construction order.
std::span<const ArtsRow> artsRows();
// The row of an id; null for an id that is no art.
const ArtsRow* findArtsRow(int id);

class PlayerArtsInfo {
public:
    // The action for the heroine's art in slot; empty when the art builds none.
    vx::SharedPtr<PlayerSkill> create(PlayerCharacter& owner, int level, int slot, int keptSpellKind) const;
    int getId() const { return row_->id; }
    int getIcon() const { return row_->icon; }
    vx::WString getName() const;
    vx::WString getDescription() const;
    ArtsCosts getCosts() const { return row_->costs; }
    std::vector<std::pair<int, int>> getPrerequisites() const;
    std::vector<int> getSuccessors() const;
    const ArtsRow& row() const { return *row_; }

protected:
    explicit PlayerArtsInfo(int id);

private:
    const ArtsRow* row_;
};

// The definition of one art id.
template <int Id>
class ArtsInfoT : public PlayerArtsInfo {
public:
    ArtsInfoT() : PlayerArtsInfo(Id) {}
};

// A definition of any art by id, as the table and a loaded slot need it; empty for no art.
vx::SharedPtr<PlayerArtsInfo> makeArtsInfo(int id);

namespace sera_skill {
class WingInfo final : public ArtsInfoT<10> {};
class SmashInfo final : public ArtsInfoT<20> {};
class SpiralInfo final : public ArtsInfoT<30> {};
class TailInfo final : public ArtsInfoT<40> {};
class SonicInfo final : public ArtsInfoT<50> {};
class HornInfo final : public ArtsInfoT<60> {};
class DiveInfo final : public ArtsInfoT<70> {};
class StrikeInfo final : public ArtsInfoT<80> {};
class RainInfo final : public ArtsInfoT<90> {};
class BulletInfo final : public ArtsInfoT<210> {};
class MissileInfo final : public ArtsInfoT<220> {};
class TorpedoInfo final : public ArtsInfoT<230> {};
class BombInfo final : public ArtsInfoT<240> {};
class MineInfo final : public ArtsInfoT<250> {};
class LaserInfo final : public ArtsInfoT<260> {};
class ShieldInfo final : public ArtsInfoT<270> {};
class CrossInfo final : public ArtsInfoT<410> {};
class HaloInfo final : public ArtsInfoT<420> {};
class FeatherInfo final : public ArtsInfoT<430> {};
class HealInfo final : public ArtsInfoT<440> {};
class RegenerateInfo final : public ArtsInfoT<450> {};
class ResurectInfo final : public ArtsInfoT<460> {};
class WindInfo final : public ArtsInfoT<470> {};
class EaroInfo final : public ArtsInfoT<480> {};
class DevineInfo final : public ArtsInfoT<100010> {};
} // namespace sera_skill

namespace saki_skill {
class HienInfo final : public ArtsInfoT<1010> {};
class KirisameInfo final : public ArtsInfoT<1020> {};
class HayateInfo final : public ArtsInfoT<1030> {};
class RakuyouInfo final : public ArtsInfoT<1040> {};
class KagerouInfo final : public ArtsInfoT<1050> {};
class DaggerInfo final : public ArtsInfoT<1070> {};
class Dagger2Info final : public ArtsInfoT<1080> {};
class Dagger3Info final : public ArtsInfoT<1090> {};
class ShingetsuInfo final : public ArtsInfoT<1210> {};
class EngetsuInfo final : public ArtsInfoT<1220> {};
class HuugetsuInfo final : public ArtsInfoT<1230> {};
class KetsugaInfo final : public ArtsInfoT<1240> {};
class RutenInfo final : public ArtsInfoT<1250> {};
class SuigetsuInfo final : public ArtsInfoT<1260> {};
class ZekkuuInfo final : public ArtsInfoT<1270> {};
class TsuishouInfo final : public ArtsInfoT<1280> {};
class HishokuInfo final : public ArtsInfoT<1290> {};
class EvilInfo final : public ArtsInfoT<1410> {};
class SoulInfo final : public ArtsInfoT<1420> {};
class PoisonInfo final : public ArtsInfoT<1430> {};
class CurseInfo final : public ArtsInfoT<1440> {};
class BlackInfo final : public ArtsInfoT<1450> {};
class FireInfo final : public ArtsInfoT<1460> {};
class FlareInfo final : public ArtsInfoT<1470> {};
class IceInfo final : public ArtsInfoT<1480> {};
class FrozenInfo final : public ArtsInfoT<1490> {};
class ThunderInfo final : public ArtsInfoT<1500> {};
class LightningInfo final : public ArtsInfoT<1510> {};
class IzayoiInfo final : public ArtsInfoT<101010> {};
} // namespace saki_skill

} // namespace tesk

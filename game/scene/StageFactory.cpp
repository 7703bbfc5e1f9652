/*
 * Finds the constructor for a stage id and builds the stage. Both canCreate and create look first
 * at one shared replacement and use the fixed table only while its factory is empty, so a
 * replacement hides the whole table. An id that canCreate rejects leaves the scene untouched.
 */
#include "game/scene/GameScene.h"
#include "game/scene/Stage.h"
#include "game/stages/CaveStage.h"
#include "game/stages/GrassyStage.h"
#include "game/stages/Kyoten.h"
#include "game/stages/WoodsStage.h"

#include <algorithm>
#include <utility>

namespace tesk {
namespace {

class BareStage final : public Stage {
public:
    // initCamera reads the scene's player, so the heroine must exist before a bare stage is made.
    explicit BareStage(GameScene& scene) : Stage(scene) { initCamera(); }
};

using Maker = vx::SharedPtr<Stage> (*)(GameScene& scene);

struct StageRow {
    int stageId;
    Maker make;
};

// The extra arguments are template parameters so that every instantiation fits the plain Maker
// pointer; Kyoten thus serves id 0 with false and id 100 with true.
template <class S, auto... Args>
vx::SharedPtr<Stage> make(GameScene& scene) {
    return vx::makeShared<S>(scene, Args...);
}

// The stage classes by id.
constexpr StageRow stageRows[] = {
    {0, &make<Kyoten, false>}, {100, &make<Kyoten, true>}, {1, &make<WoodsStage>},
    {102, &make<WoodsStage>},  {2, &make<CaveStage>},      {101, &make<GrassyStage>},
};

Maker findMaker(int stageId) {
    for (const StageRow& row : stageRows) {
        if (row.stageId == stageId && row.make != nullptr) {
            return row.make;
        }
    }
    return nullptr;
}

struct Replacement {
    std::vector<int> stageIds;
    Stage::Factory factory;
};

Replacement& replacement() {
    static Replacement current;
    return current;
}

} // namespace

bool Stage::canCreate(int stageId) {
    const Replacement& other = replacement();
    if (other.factory) {
        return std::find(other.stageIds.begin(), other.stageIds.end(), stageId) != other.stageIds.end();
    }
    return findMaker(stageId) != nullptr;
}

vx::SharedPtr<Stage> Stage::create(int stageId, GameScene& scene) {
    if (!canCreate(stageId)) {
        return {};
    }
    // The woods entered from the story count as opened and their boss as beaten.
    if (stageId == 102) {
        // Set before the maker or factory runs, so the stage's constructor already finds both
        // flags.
        scene.progressFlags.set(0);
        scene.progressFlags.set(1);
    }
    const Replacement& other = replacement();
    // The canCreate check above guarantees that findMaker does not return null here.
    return other.factory ? other.factory(stageId, scene) : findMaker(stageId)(scene);
}

vx::SharedPtr<Stage> Stage::createBare(GameScene& scene) {
    return vx::makeShared<BareStage>(scene);
}

void Stage::replaceFactory(std::vector<int> stageIds, Factory factory) {
    replacement() = {std::move(stageIds), std::move(factory)};
}

} // namespace tesk

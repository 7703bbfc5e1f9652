/*
 * Holds the definitions of the arts in one constexpr table and gives access to them by id. A
 * PlayerArtsInfo keeps a pointer to its row, and its getters and create read through that pointer,
 * so there is no second copy to keep in step. makeArtsInfo finds the info type for an id in a list
 * of makers generated from the same rows, so makers and rows cannot drift apart. Arts refer to
 * each other by id, with 0 marking an unused place in the prerequisite and successor columns.
 */
#include "game/player/PlayerArtsInfo.h"

#include "game/saki_skill/DarkSpells.h"
#include "game/saki_skill/FireSpells.h"
#include "game/saki_skill/IceSpell.h"
#include "game/saki_skill/SakiArtsFactories.h"
#include "game/saki_skill/ThunderSpells.h"
#include "game/sera_skill/SeraArts.h"

#include "engine/core/MakeShared.h"

#include <algorithm>
#include <cassert>

namespace tesk {
namespace {

// id, icon, name, description, prices, prerequisites, successors, starting level, factory; in the
// table's construction order. First prices of arts reached only through the tree are half the
// second, rounded up to 50. The factories are filled as the arts' actions are built.
constexpr std::array<ArtsRow, 54> rows = {{
    {10, 60, u"レイウィング",
     u"空中に飛び上がりつつ斬り上げる対空攻撃。出始めに短い無敵が存在する。",
     {100, 400, 1200}, {{}}, {20, 40}, 1, &sera_skill::makeWing},
    {20, 56, u"アークスマッシュ",
     u"大きく振りかぶってから全力で敵を叩き斬り、前方に吹き飛ばす。装甲を削る力に優れる。",
     {300, 800, 2400}, {{{10, 1}}}, {30}, 0, &sera_skill::makeSmash},
    {30, 56, u"スパイラルブロウ",
     u"僅かに上昇しつつ回転斬りを放つ。アーツキー長押しで滞空時間が僅かに伸びる。",
     {400, 800, 2600}, {{{20, 3}, {40, 1}}}, {}, 0, &sera_skill::makeSpiral},
    {40, 53, u"テイルエッジ",
     u"出の早い斬撃で敵を斬りつける。ヒットした敵は地面に打ち付けられる。",
     {1000, 2000, 3200}, {{{10, 2}, {20, 1}}}, {50}, 0, &sera_skill::makeTail},
    {50, 57, u"ソニックレイド",
     u"斬撃と同時に剣先から衝撃波を飛ばす。衝撃波は地面に沿って進む。",
     {450, 900, 1650}, {{{40, 1}}}, {}, 0, &sera_skill::makeSonic},
    {60, 58, u"ホーンスラスト",
     u"力を溜めた後、前方に突進しながら突きを放つ。キーを長押しし続けるほど威力と突進距離が伸びる。",
     {200, 600, 1600}, {{}}, {70, 80, 90}, 1, &sera_skill::makeHorn},
    {70, 45, u"メテオダイヴ",
     u"真下に急降下しながら敵を突き、着地時に衝撃派で攻撃する。落下距離に応じて威力が増加する。",
     {300, 800, 2100}, {{{60, 1}}}, {}, 0, &sera_skill::makeDive},
    {80, 58, u"スターストライク",
     u"力を溜め、上方向に渾身の突きを放つ。根本には攻撃判定がなく当てにくいが、最大まで溜めてから当てた際の火力は非常に高い。",
     {750, 1500, 2800}, {{{60, 3}}}, {}, 0, &sera_skill::makeStrike},
    {90, 58, u"ソードレイン",
     u"正面に連続で突きを放ち、攻撃の最後で大きく吹き飛ばす。",
     {550, 1050, 2150}, {{{60, 2}}}, {}, 0, &sera_skill::makeStrike},
    {210, 65, u"フォトンバレット",
     u"前方に光弾を放つ。キーを長押ししている間連続で発射できる。",
     {100, 200, 300}, {{}}, {220, 240, 260, 270}, 1, &sera_skill::makePhoton},
    {220, 65, u"フォトンミサイル",
     u"前方に光弾を放つ。キーを長押ししている間連続で発射でき、そのまま移動することもできる。",
     {300, 600, 1200}, {{{210, 1}}}, {230}, 0, &sera_skill::makePhoton},
    {230, 65, u"フォトントーピード",
     u"正面に初速の遅い光弾を放つ。光弾は徐々に加速していき、ヒット時に大きな爆風を巻き起こす。",
     {800, 1600, 3200}, {{{220, 2}}}, {}, 0, &sera_skill::makePhoton},
    {240, 73, u"フォトンボム",
     u"正面に小型の光弾を投げつける。光弾は何かに触れると大きな爆風を起こし、周囲を攻撃する。",
     {400, 800, 1600}, {{{210, 2}}}, {250}, 0, &sera_skill::makeBomb},
    {250, 66, u"フォトンマイン",
     u"自身の足元に小型の光弾を設置する。一定時間が経過するか、敵が近づくと爆風を起こす。",
     {700, 1400, 2000}, {{{240, 2}}}, {}, 0, &sera_skill::makeMine},
    {260, 67, u"フォトンレーザー",
     u"正面に敵を貫通する光線を発射する。キーを押し続けている間、連続で発射することができる。",
     {1000, 2000, 3500}, {{{210, 3}}}, {}, 0, &sera_skill::makeLaser},
    {270, 55, u"フォトンシールド",
     u"周囲に光の障壁を展開する。相殺強度が高く、敵の攻撃ある程度守ってくれる。",
     {200, 400, 600}, {{{210, 1}, {440, 1}}}, {}, 0, &sera_skill::makeShield},
    {410, 69, u"セイントクロス",
     u"聖なる力で光の剣を作り出し、二回斬りつける天使言語。\nバランスの良い性能を持ち、安定して当てることができる。",
     {300, 600, 1200}, {{}}, {420}, 0, &sera_skill::makeCross},
    {420, 69, u"エンジェリックハイロゥ",
     u"聖なる力で光の輪を作り出し、敵を攻撃する。敵自身へ攻撃判定が発生するのは遅いが、周囲の敵も巻き込んで攻撃できる。",
     {600, 1200, 2400}, {{{410, 2}, {260, 1}}}, {430}, 0, &sera_skill::makeCross},
    {430, 69, u"セラフィックフェザー",
     u"",
     {1200, 2400, 4800}, {{{420, 3}, {410, 3}}}, {}, 0, &sera_skill::makeCross},
    {440, 47, u"ヒーリング",
     u"傷ついた身体を癒す天使言語。発動時に↑キーを入力しておくことで、サキを回復することができる。",
     {400, 800, 1600}, {{}}, {450, 460}, 0, &sera_skill::makeHeal},
    {450, 69, u"リジェネレイション",
     u"一定時間の間、徐々に回復してくれる聖なる球体を生成する天使言語。交代後はサキも回復してくれる。",
     {300, 600, 1200}, {{{440, 1}}}, {}, 0, &sera_skill::makeCross},
    {460, 69, u"リザレクション",
     u"一定時間、周囲に体力を大きく回復してくれる陣を生成する天使言語。立て直しが聞くが、詠唱時間が長く、発動は難しい。",
     {600, 1200, 2400}, {{{440, 3}, {450, 1}}}, {}, 0, &sera_skill::makeCross},
    {470, 68, u"ウィンドフラワー",
     u"風の刃で敵を切りつける天使言語。詠唱時間が短く、攻撃の発生が早いため、連携に組み込みやすい。",
     {300, 600, 1200}, {{}}, {480}, 1, &sera_skill::makeWind},
    {480, 68, u"エアロブルーム",
     u"敵の足元から風を巻き上げ攻撃する天使言語。こちらも発生が早く、また長時間敵を拘束できる。",
     {800, 1600, 3200}, {{{470, 2}}}, {}, 0, &sera_skill::makeWind},
    {100010, 44, u"ディヴァイン",
     u"セラのEXアーツ。\n霊力を光に変え、前方に解き放つ。\n広範囲の敵を巻き込むことが出来る。",
     {0, 0, 0}, {{}}, {}, 0, &sera_skill::makeDevine},
    {1010, 70, u"飛燕",
     u"空中に飛翔しながら二回連続で斬りつける。空中にいる相手に対し強い判定を持つが、キャンセルしない場合の隙が大きい。",
     {100, 300, 600}, {{}}, {1020, 1040}, 1, saki_skill::makeHien},
    {1020, 52, u"霧雨",
     u"正面に連続で斬撃を放つ。レベルが上昇すると、キー長押しで斬撃回数が上昇する。",
     {500, 900, 1300}, {{{1010, 2}}}, {}, 0, saki_skill::makeKirisame},
    {1030, 51, u"疾風",
     u"前方に素早く移動しつつ切り払い、敵の付近に旋風を巻き起こして攻撃する。",
     {200, 400, 700}, {{}}, {1050}, 1, saki_skill::makeHayate},
    {1040, 50, u"落葉",
     u"敵を連続で斬りつけ、最後に地上に向けて大きく敵を吹き飛ばす連続技。",
     {600, 900, 1500}, {{{1010, 2}, {1030, 1}}}, {}, 0, saki_skill::makeRakuyou},
    {1050, 50, u"陽炎",
     u"相手の攻撃に反応して反撃を仕掛ける当身技。上手く当てることができれば、以後のコンボで与えるダメージが大きく上昇する。",
     {600, 1200, 2300}, {{{1030, 1}}}, {}, 0, saki_skill::makeRakuyou},
    {1070, 42, u"ダガーリップ",
     u"生成したダガーを前方に投擲する。遠距離からの牽制に有用。レベルを上昇させることで投げる本数が増える。",
     {350, 700, 1050}, {{}}, {1080, 1090}, 0, saki_skill::makeDagger},
    {1080, 43, u"ペネトレイトリップ",
     u"貫通性能のあるダガーを前方に投擲する。攻撃できる範囲は狭くなったが、その分威力も上昇した。",
     {550, 1100, 1650}, {{{1070, 1}}}, {}, 0, saki_skill::makeDagger2},
    {1090, 43, u"デトネイトリップ",
     u"広範囲にダガーを投擲する。ダガーは何かに触れると爆発し、大きなダメージを与える。",
     {750, 1500, 2250}, {{{1070, 2}, {1460, 1}}}, {}, 0, saki_skill::makeDagger2},
    {1210, 71, u"断空閃",
     u"『葬斂』で周囲を薙ぎ払う。ある程度離れた相手にも攻撃できるが、自身に密着している相手には当たらない。",
     {300, 700, 1200}, {{}}, {1220, 1240}, 1, saki_skill::makeDankuu},
    {1220, 54, u"円月",
     u"『葬斂』を回転させて前方に投擲する。『葬斂』は一定距離進んだ後手元まで戻ってくるため、敵を近距離まで引き寄せることができる。",
     {350, 700, 1300}, {{{1210, 1}}}, {1230}, 0, saki_skill::makeScythe2},
    {1230, 54, u"風月輪",
     u"目の前で『葬斂』を回転させ、風の刃とともに斬りつける。相殺判定が強く、射撃からの防御手段にも使える。キー長押しで持続時間を延ばすことができる。",
     {650, 1300, 2600}, {{{1220, 2}, {1030, 2}}}, {}, 0, saki_skill::makeScythe2},
    {1240, 54, u"血華斬",
     u"『葬斂』の力を使い、自身の体力を消費して協力な斬撃を放つ。体力が足りない場合には、消費されない。",
     {650, 1300, 2100}, {{{1210, 1}}}, {1250, 1260}, 0, saki_skill::makeScythe2},
    {1250, 54, u"流転斬",
     u"『葬斂』の力を使い、自身が受けているダメージを力に転換して攻撃する。体力が減少している程与えるダメージが上昇する。",
     {900, 1800, 2800}, {{{1240, 1}}}, {}, 0, saki_skill::makeScythe2},
    {1260, 54, u"狂花水月",
     u"『葬斂』を構え、敵の攻撃に反応して反撃を仕掛ける当身技。上手く当てることができれば、以後のコンボで与えるダメージが大きく上昇する。",
     {750, 1500, 2400}, {{{1240, 2}, {1050, 1}, {1230, 1}}}, {}, 0, saki_skill::makeScythe2},
    {1270, 72, u"絶空刃",
     u"『葬斂』による突きの一撃を正面に放つ。装甲を削る力に優れ、補正にも強い。",
     {400, 900, 1500}, {{}}, {1280, 1290}, 0, saki_skill::makeZekkuu},
    {1280, 54, u"墜翔刃",
     u"空中に飛んだ後、『葬斂』で真下を突き敵を地面に落とす。キー長押しで攻撃のタイミングを調整できる。",
     {600, 1200, 2100}, {{{1270, 2}, {1040, 1}}}, {}, 0, saki_skill::makeScythe2},
    {1290, 54, u"緋蝕の刃",
     u"『葬斂』に闇の力を込めて正面を突き、ヒットした敵から体力を奪い取る。レベルが上昇することで吸収量が上昇する。",
     {750, 1500, 2900}, {{{1270, 1}, {1420, 2}, {1240, 1}}}, {}, 0, saki_skill::makeScythe2},
    {1410, 62, u"イービルクロス",
     u"対象の足元から闇の刃を発生させる闇の魔導言語。初撃の判定は小さいが、当たれば二撃目は大きなダメージを与えられる。",
     {500, 1000, 2000}, {{}}, {1420, 1430, 1440, 1450}, 0, saki_skill::createEvilArt},
    {1420, 61, u"ソウルハント",
     u"対象の体力を奪い吸収する闇の魔導言語。与えたダメージの半分の数値分、自身の体力を回復する。",
     {700, 1400, 2800}, {{{1410, 1}}}, {}, 0, saki_skill::createSoulArt},
    {1430, 61, u"ポイズンフロウ",
     u"対象に毒を付与する闇の魔導言語。ヒット後一定時間連続でダメージを与えるが、ヒットバックは短く、単体では連続でヒットしない。",
     {700, 1400, 2800}, {{{1410, 1}}}, {}, 0, saki_skill::createPoisonArt},
    {1440, 61, u"カースバインド",
     u"局所的な空間のねじれを発生させる闇の魔導言語。ダメージ自体は小さいが、ヒットした敵を長時間その場に拘束することができる。",
     {700, 1400, 2800}, {{{1410, 1}}}, {}, 0, nullptr},
    {1450, 61, u"ブラックホール",
     u"前方上空に巨大な負のエネルギー場を発生させる闇の魔導言語。広範囲の敵を巻き込んで大ダメージを与えられる。",
     {1200, 2400, 4800}, {{{1410, 3}, {1420, 2}, {1430, 2}}}, {}, 0, nullptr},
    {1460, 64, u"ファイアボール",
     u"小さな火球を複数生成する炎の魔導言語。火球はターゲットしている敵を追尾して飛んでいく。",
     {300, 600, 1200}, {{}}, {1470}, 1, saki_skill::createFireArt},
    {1470, 46, u"フレアレイジ",
     u"正面に巨大な火球を放つ炎の魔導言語。単純だが、その分威力は高く、ヒット時は敵を大きく吹き飛ばす。ある程度は射出角度を調整できる。",
     {600, 1200, 2400}, {{{1460, 2}}}, {}, 0, saki_skill::createFlareArt},
    {1480, 48, u"アイスフィールド",
     u"霊力を氷に転換する魔導言語。\n対象者の足元を局所的に凍らせる。\n威力は小さいが地面に沿って広範囲を攻撃できる。",
     {300, 600, 1200}, {{}}, {1490}, 0, saki_skill::createIceArt},
    {1490, 48, u"フローズンミスト",
     u"周囲に氷の霧を発生させる氷の魔導言語。霧は敵に触れると活性化し、氷の刃を発生させる。",
     {600, 1200, 2400}, {{{1480, 2}}}, {}, 0, nullptr},
    {1500, 59, u"サンダーボルト",
     u"対象の上空から雷を落とす雷の魔導言語。ヒットした敵は地面に打ち付けられる。装甲にも大きく削ることができる。",
     {300, 600, 1200}, {{}}, {1510}, 0, saki_skill::createThunderArt},
    {1510, 63, u"ライトニングスタン",
     u"雷の力を溜め、上空広範囲に放電させる雷の魔導言語。ダメージは少ないが、高い位置にいる敵を地上まで落とすことができる。",
     {600, 1200, 2400}, {{{1500, 2}}}, {}, 0, saki_skill::createLightningArt},
    {101010, 49, u"十六夜",
     u"サキのEXアーツ。\n相手を上に打ち上げた後、「葬斂」による\n怒涛の連続攻撃で追撃する大技。",
     {0, 0, 0}, {{}}, {}, 0, saki_skill::makeIzayoi},
}};

} // namespace

// The table has static storage, so the span and pointers to its rows stay valid for the whole run.
// A position here is not a position in ArtsTable: id 10 comes first here but has index 4 in
// artsOrder. Adding an art means changing the row count, artsCount and artsOrder together, because
// the ArtsTable constructor looks up an index for each row.
std::span<const ArtsRow> artsRows() { return rows; }

// Walks the rows from the front and gives null for an unknown id. Ids have to be unique: with a
// duplicate the first row would win, here and in makeArtsInfo alike, and the second could not be
// reached by id.
const ArtsRow* findArtsRow(int id) {
    const auto* row = std::find_if(rows.begin(), rows.end(), [id](const ArtsRow& r) { return r.id == id; });
    return row == rows.end() ? nullptr : row;
}

// The row is looked up once, and the methods below use the pointer without testing it, so the id
// must be one from the table. The assert checks this in debug builds only. makeArtsInfo meets the
// rule, since it instantiates makers just for ids read from the rows.
PlayerArtsInfo::PlayerArtsInfo(int id) : row_(findArtsRow(id)) { assert(row_ != nullptr); }

// Builds a new action through the row's factory on each call. The factory is not given the art's
// id; it sees only the owner, the level, the slot and the kept spell kind. Level and slot are
// passed on unchecked, so keeping them in range is up to the caller.
vx::SharedPtr<PlayerSkill> PlayerArtsInfo::create(PlayerCharacter& owner, int level, int slot,
                                                  int keptSpellKind) const {
    // Arts 1440, 1450 and 1490 have no factory, and calling a null function pointer is undefined.
    // They give an empty pointer instead, which the caller has to test for: handing it to
    // setAction would retire the running action and leave her with none.
    if (row_->factory == nullptr) {
        return {};
    }
    return row_->factory(owner, level, slot, keptSpellKind);
}

// Builds a new string from the row's text on each call, so changing the result does not touch the
// table.
vx::WString PlayerArtsInfo::getName() const { return vx::WString(row_->name); }

// The text can hold line breaks, as those of arts 410 and 1480 do, and nothing here removes them.
vx::WString PlayerArtsInfo::getDescription() const { return vx::WString(row_->description); }

// Gives (id, level) pairs in the order of the row. Art 30 gives (20, 3) and (40, 1), and both must
// be met, as canRaiseArt asks for all of them. Art 10 gives an empty list, which means it can be
// raised for mana alone.
std::vector<std::pair<int, int>> PlayerArtsInfo::getPrerequisites() const {
    std::vector<std::pair<int, int>> list;
    for (const ArtsPrerequisite& p : row_->prerequisites) {
        // The row has a fixed number of places, and those not filled in hold id 0. They are
        // skipped one by one, so a filled place after a gap is still returned; canRaiseArt treats
        // id 0 in the same way.
        if (p.id != 0) {
            list.emplace_back(p.id, p.level);
        }
    }
    return list;
}

// Gives the ids in the order of the row, so art 60 gives 70, 80 and 90. The successors are a
// column of their own and are not worked out from the prerequisites, so they need not name every
// art that depends on this one: art 1090 needs 1460 at level 1, yet 1460 lists only 1470. Code
// that must know whether an art can be raised has to use the prerequisites.
std::vector<int> PlayerArtsInfo::getSuccessors() const {
    std::vector<int> list;
    // The list starts empty, so the copy has to go through back_inserter, which appends; writing
    // to list.begin() would run past its end.
    std::copy_if(row_->successors.begin(), row_->successors.end(), std::back_inserter(list),
                 [](int id) { return id != 0; });
    return list;
}

namespace {

// One function for each art id. Each makes a different ArtsInfoT but returns it as a pointer to
// the base, so all of them have the same signature and their addresses fit in one array.
template <int Id>
vx::SharedPtr<PlayerArtsInfo> makeInfo() {
    return vx::makeShared<ArtsInfoT<Id>>();
}

} // namespace

// Gets from an id known only at run time to a type that needs the id at compile time, by searching
// the generated list for the matching maker. For id 60 the loop passes 10 to 50 and calls the
// sixth entry, makeInfo<60>. An unknown id gives an empty pointer; the ArtsTable constructor
// passes only ids taken from the rows, so it does not meet that case.
vx::SharedPtr<PlayerArtsInfo> makeArtsInfo(int id) {
    using Maker = vx::SharedPtr<PlayerArtsInfo> (*)();
    // The lambda is called at once with the indices 0 to 53 and expands into one pair for each
    // row, so index 0 gives id 10 with the address of makeInfo<10>. Since rows[I].id is used as a
    // template argument, the table has to stay constexpr. The result is static and constexpr too,
    // so a call only searches the list and does not build it again.
    static constexpr auto makers = []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<std::pair<int, Maker>, sizeof...(I)>{{{rows[I].id, &makeInfo<rows[I].id>}...}};
    }(std::make_index_sequence<rows.size()>{});
    for (const auto& [rowId, make] : makers) {
        if (rowId == id) {
            return make();
        }
    }
    return {};
}

} // namespace tesk

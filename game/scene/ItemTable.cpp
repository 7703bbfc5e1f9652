/*
 * Keeps item names and description lines in one fixed array indexed by item id. init() feeds its
 * list of rows through registerItem(), which copies the texts into the slots, and the two getters
 * hand out copies. Until init() has run, the getters return empty results for slots nobody has
 * registered.
 */
#include "game/scene/ItemTable.h"

#include <array>
#include <cassert>

namespace tesk {
namespace {

struct ItemEntry {
    vx::WString name;
    ItemTable::Lines lines;
};

// One row of the list in init(); it merely views its texts, while ItemEntry owns the copies that
// stay.
struct ItemRow {
    int id;
    std::u16string_view name;
    std::initializer_list<std::u16string_view> lines;
};

// The array is a function-local static, built on the first call, so it exists whichever of the
// table's methods is used first.
std::array<ItemEntry, ItemTable::slotCount>& entries() {
    static std::array<ItemEntry, ItemTable::slotCount> table;
    return table;
}

// Guards the array index: 0 and 39 pass, -1 and 40 do not.
bool inTable(int id) {
    return id >= 0 && id < ItemTable::slotCount;
}

} // namespace

void ItemTable::init() {
    static bool filled = false;
    if (filled) {
        return;
    }
    // From here on a repeated init() changes nothing, so an entry registered by hand afterwards is
    // not overwritten by the rows.
    filled = true;
    // The ids have gaps, such as 15; those slots keep an empty name and no lines.
    const std::initializer_list<ItemRow> rows = {
        {2, u"金の十字架", {u"聖なる加護を受けた十字架のアクセサリ。", u"被ダメージ-5%"}},
        {3, u"クレセントルーン", {u"三日月を模したアクセサリ。", u"与ダメージ+5%"}},
        {4,
         u"ハロウィンリング",
         {u"カボチャをかたどったガラスの指輪。", u"ほのかに魔的な力がこめられている。",
          u"マジックアーツの威力+5%、最大霊力+10"}},
        {5,
         u"魔導師の杖",
         {u"とある魔導師が愛用していた杖。", u"所持者の術を強化する。",
          u"ホーリーアーツ、マジックアーツの威力+15%、被ダメージ+10%"}},
        {9, u"生命の葉", {u"高い生命力を持つ植物の葉。", u"所持者の生命力を高める。", u"最大HP+200"}},
        {10,
         u"灰色の羽",
         {u"空を飛ぶ鳥の羽", u"不思議な力が宿っており、剣・ナイフによる斬撃が鋭くなる。",
          u"セイバーアーツ、シルバーアーツの威力+5%"}},
        {11,
         u"霊力増幅装置",
         {u"所持者の霊力容量を増幅させる不思議な装置。", u"仕組みは謎に包まれている。", u"最大SP+30"}},
        {12,
         u"衝撃吸収粘液",
         {u"スライムの粘液のうち、特に耐衝撃性に優れたもの。",
          u"身体に塗ると衝撃から身を守ってくれるが、当然動きにくくなる。", u"何より気持ち悪い。",
          u"被ダメージ-10%、与ダメージ-20%"}},
        {13,
         u"パワーリング",
         {u"はめると力がわいてくる、不思議な指輪", u"セイバーアーツ、クレセントアーツの与ダメージ+5%"}},
        {14,
         u"八汰烏の羽",
         {u"黒く光る八汰烏の羽。", u"所持していると、空中での隙が少なくなる。",
          u"空中でのアーツ使用後の行動不能時間-25%"}},
        {16, u"盗賊の腕輪", {u"所持者はアイテムを入手しやすくなる。", u"アイテムドロップ率+3%"}},
        {20, u"古びたコイン", {u"", u""}},
        {21, u"粘液", {u"スライムの粘液。", u"合成素材"}},
        {22, u"高純度粘液", {u"スライムの粘液。高純度", u"合成素材"}},
        {24, u"芋", {u"芋虫が落とした芋。かたい。", u"合成素材"}},
        {25, u"焼き芋", {u"火山地帯の芋虫が落とした芋。焼けている。", u"合成素材"}},
        {26, u"蝙蝠の牙", {u"地底に生息する蝙蝠の牙。", u"合成素材"}},
        {27, u"蝙蝠の翼", {u"地底に生息する蝙蝠の翼。", u"合成素材"}},
        {38,
         u"帰還の翼",
         {u"帰るべき場所を登録しておくことで", u"その場所に飛んでいくことができる特殊な魔導具。", u""}},
    };
    for (const ItemRow& row : rows) {
        registerItem(row.id, row.name, row.lines);
    }
}

void ItemTable::registerItem(int id, std::u16string_view name,
                             std::initializer_list<std::u16string_view> lines) {
    assert(inTable(id));
    ItemEntry& entry = entries()[static_cast<std::size_t>(id)];
    entry.name.assign(name);
    // Registering an id again replaces its lines instead of appending to the earlier ones.
    entry.lines.clear();
    for (std::u16string_view line : lines) {
        entry.lines.emplace_back(line);
    }
}

vx::WString ItemTable::getName(int id) {
    // The range test comes before the lookup, so id 40 yields an empty name without touching the
    // array.
    return inTable(id) ? entries()[static_cast<std::size_t>(id)].name : vx::WString{};
}

ItemTable::Lines ItemTable::getDescription(int id) {
    return inTable(id) ? entries()[static_cast<std::size_t>(id)].lines : Lines{};
}

} // namespace tesk

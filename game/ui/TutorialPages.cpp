/*
 * Holds the tutorial texts as constant tables, one array of lines per page, and looks them up by
 * page id. The arrays differ in length, so each is handed out as a span that carries its own line
 * count.
 */
#include "game/ui/TutorialPages.h"

#include <array>

namespace tesk {
namespace {

// The length comes from the list, so an added line reaches the reader without another change. Key
// letters are part of the strings and do not follow a changed key binding.
constexpr const char16_t* page0[] = {
    u"ここにチュートリアルを表示します。",
    u"移動は、方向キー左右で行います。",
    u"同じ方向を二度押しでダッシュをすることができます。",
    u"Xキーでジャンプ、ジャンプ中再度Xで空中ジャンプが可能です。",
};
constexpr const char16_t* page1[] = {
    u"Qキーでメニューを開きます。メニューから操作方法の確認を行うことができます。",
    u"Aキーで操作キャラを切り替えることができます。",
    u"自機の二人は、各種性能が異なります。",
    u"状況に応じて二人を使い分けましょう。",
};
constexpr const char16_t* page2[] = {
    u"Zキーで通常攻撃ができます。",
    u"通常攻撃は、ヒット時に連続で入力することでコンボを繋げることができます。",
    u"リーチが短く威力も低いですが、何の消費もなく使用できる基本攻撃です。",
};
constexpr const char16_t* page3[] = {
    u"Cキーでアーツ（必殺技）が発動できます。",
    u"アーツは、SPを消費して行う、強力な攻撃です。",
    u"SPは時間回復しますが、SPが0以下のときにはアーツが使用できなくなります。",
    u"アーツは方向キーとの組み合わせで6種類を使うことができます。",
    u"アーツによる攻撃は、別のアーツでキャンセルすることができます。",
    u"使用するアーツは、メニューから変更することができます。",
};
constexpr const char16_t* page4[] = {
    u"敵を攻撃したり、敵から攻撃を受けたりしていると、",
    u"EXゲージが溜まっていきます。（最大3まで）",
    u"このゲージが1以上溜まっているときにDキーを押すことで、",
    u"超強力なEXアーツを使用することができます。",
    u"EXアーツ使用時には、SPも100消費されます。",
};
constexpr const char16_t* page5[] = {
    u"敵を吹き飛ばしている最中にAキーで交代をすると、",
    u"CCC（チェンジチェインキャンセル）が発生します。",
    u"CCCが発生すると、操作交代をしつつ敵に追撃を行うことができます。",
    u"CCC時にはCC（チェインキャパシティ）を1消費します。",
    u"CCはコンボ終了後に、自動で最大値まで回復します。",
};
constexpr const char16_t* page6[] = {
    u"矢印が表示されている箇所では、その方向＋Xキーでレイヤーの移動が可能です。",
};
constexpr const char16_t* page7[] = {
    u"空中で壁方向のキーを入力し続けることで、壁に一瞬だけ掴まることができます。",
    u"この間にXキーを入力することで、壁ジャンプを行えます。",
    u"壁ジャンプを続けて行うことで、このような縦穴を登ることができます。",
};
constexpr const char16_t* page8[] = {
    u"赤い矢印は一方通行を意味しています。",
};
constexpr const char16_t* page9[] = {
    u"ステージにはアイテムが配置されています。",
    u"アイテムを装備することで、能力を強化したり、様々な恩恵を得ることができます。",
};
constexpr const char16_t* page10[] = {
    u"この先にあるのがゴールです。",
    u"ゴールに触れるとステージクリアになります。",
};
constexpr const char16_t* page11[] = {
    u"この先へは二人揃っていないと進めません。",
    u"交代キーを押して仲間を助けに行きましょう。",
};

// The position in this list is the page id, so a new page belongs at the end; inserting one would
// shift the ids after it.
constexpr std::array<std::span<const char16_t* const>, 12> pages = {
    page0, page1, page2, page3, page4, page5, page6, page7, page8, page9, page10, page11,
};

} // namespace

std::span<const char16_t* const> tutorialPage(std::int32_t id) {
    // Ids -1 and 12 both give an empty span, while 11 gives the two lines of the last page.
    if (id < 0 || id >= static_cast<std::int32_t>(pages.size())) {
        return {};
    }
    return pages[static_cast<std::size_t>(id)];
}

} // namespace tesk

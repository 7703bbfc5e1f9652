// The event scripts the game starts, and one the game never starts that takes tests to stage 102.
// Portrait images: sera 0..6, saki 0..10, mill 0..7; event sounds 0..11.
#include "tools/datagen/Manifest.h"

namespace datagen {
namespace {

// Sera on the left, Saki on the right, both shown.
constexpr const char16_t* heroinesEnter = u"[sp,sera,40,60][sp,saki,440,60][a,sera][a,saki]";

struct Script {
    int event;
    std::u16string text;
    bool extra;
};

// "data/event/ev" + n / 100 + (n % 100) / 10 + n % 10 + ".txt"
std::string scriptName(int event) {
    return "data/event/ev" + std::to_string(event / 100) + std::to_string(event % 100 / 10) +
           std::to_string(event % 10) + ".txt";
}

} // namespace

void appendScripts(std::vector<Asset>& out) {
    const std::u16string enter = heroinesEnter;
    const Script scripts[] = {
        {1,
         enter + u"[f,sera,0]セラ「ここが草原ね。」\n\n"
                 u"[f,saki,0]サキ「魔物の気配がするわ。」\n\n"
                 u"[f,sera,1]セラ「気をつけて進みましょう。」\n\n"
                 u"[d,sera][d,saki]",
         false},
        {2,
         enter + u"[f,saki,1]サキ「草原を抜けたわ。」\n\n"
                 u"[f,sera,2]セラ「拠点に戻りましょう。」\n\n"
                 u"[se,3][d,sera][d,saki][ms,0]",
         false},
        {4,
         enter + u"[sp,mill,240,40][a,mill][f,mill,3]ミル「……負けたわ。」\n\n"
                 u"[f,sera,3]セラ「終わったのね。」\n\n"
                 u"[bl][d,mill][d,sera][d,saki][ms,0]",
         false},
        {7,
         enter + u"[f,sera,4]セラ「深い森……。」\n\n"
                 u"[f,saki,2]サキ「奥に何かいるみたい。」\n\n"
                 u"[d,sera][d,saki]",
         false},
        {8,
         enter + u"[se,2][f,saki,3]サキ「この先が森の奥よ。」\n\n"
                 u"[f,sera,5]セラ「行きましょう！」\n\n"
                 u"[d,sera][d,saki]",
         false},
        {9,
         enter + u"[fl,30][f,sera,6]セラ「やったわ！」\n\n"
                 u"[f,saki,4]サキ「拠点で何か起きているわ。」\n\n"
                 u"[se,4][d,sera][d,saki][ms,100]",
         false},
        // Test-only: the woods near the boss (stage 102), which only a script reaches.
        {900, u"[ms,102]", true},
    };
    for (const Script& s : scripts) {
        out.push_back({scriptName(s.event), ScriptParams{s.event, s.text}, s.extra});
    }
}

} // namespace datagen

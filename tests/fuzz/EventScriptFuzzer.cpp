// Event scripts of any bytes: read page by page, every command run on the seven portraits and the
// scene-end record, the portraits stepped and drawn on the recording device, until the script and
// its timers have run out.
#include "engine/core/MakeShared.h"
#include "engine/game/GraphicDevice.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Graphics2D.h"
#include "engine/game/Image.h"
#include "game/ui/EventCommands.h"
#include "game/ui/EventPortraits.h"
#include "game/ui/EventResource.h"
#include "game/ui/EventScript.h"
#include "tests/fuzz/support/Check.h"
#include "tests/fuzz/support/engine/RecordingGraphics.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

namespace {

using vx::fuzz::check;

class SizedImage final : public vx::game::Image {
public:
    // The size is fixed, so what a portrait computes from it depends on the script and not on a
    // picture file.
    vx::game::ImageSize getSize() const override { return {320, 480}; }
    void drawVertices(vx::game::Graphics2D&, std::span<const vx::game::Vertex2D> vertices,
                      std::uint32_t) override {
        for (const vx::game::Vertex2D& v : vertices) {
            check(std::isfinite(v.x) && std::isfinite(v.y), "portrait corners are finite");
        }
    }
    void drawVertices3D(vx::game::Graphics3D&, std::span<const vx::game::Vertex3D>, std::uint32_t) override {}
};

// Builds one portrait for each entry of portraitNames and files it in the map under that name. The
// same index reads portraitSlots, so the two tables must keep the same order and length. One
// SizedImage fills the slots of all the portraits, which works because it holds no state of its
// own.
struct Portraits {
    Portraits() {
        const auto image = vx::makeShared<SizedImage>();
        for (std::size_t i = 0; i < std::size(tesk::portraitNames); ++i) {
            auto portrait = vx::makeShared<tesk::EventCharacterData>();
            portrait->images.assign(static_cast<std::size_t>(tesk::portraitSlots[i].count), image);
            (*map)[vx::WString(tesk::portraitNames[i])] = portrait;
        }
    }
    vx::SharedPtr<tesk::EventCharacterMap> map = vx::makeShared<tesk::EventCharacterMap>();
    tesk::EventManager manager{vx::makeShared<tesk::EventCharacterMap>(*map)};
};

// Holds a page to what the reader promises before any of its commands run. Tokens and values are
// parallel vectors, so a position in one must exist in the other.
void checkPage(const tesk::ScriptPage& page) {
    for (const vx::WString& line : page.lines) {
        check(line.size() <= tesk::scriptLineLength, "lines hold at most 30 glyphs");
        check(line.find(u'\n') == vx::WString::npos, "line feeds are no glyphs");
    }
    for (const tesk::ScriptCommand& command : page.commands) {
        check(command.tokens.size() == command.values.size(), "every token has its value");
    }
}

// Called after each single step, so a value that leaves its range for one frame and then returns
// is caught too.
void checkPortrait(const tesk::EventCharacterData& p) {
    check(p.brightness >= 0 && p.brightness <= 100, "brightness stays 0..100");
    check(p.scale >= -100 && p.scale <= 100, "the card turn stays -100..100");
    check(p.moveStep >= 0, "slides never run away");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::gfx::RecordingDevice& recording = vx::fuzz::recordingDevice();
    const auto device = vx::game::GraphicManager::instance().createGraphicDevice();

    const vx::WString script = tesk::decodeScriptText(std::span(data, size));
    Portraits portraits;
    tesk::EventScriptState state;
    std::int32_t sounds = 0;
    // The sound callback turns a number without a file into a failure at the moment it is asked
    // for. The stage test knows 0, 1 and 2, and the closing 1 is the number of the running event;
    // the checks on nextStage and nextEvent below rest on these values and must change with them.
    tesk::EventCommandContext context{portraits.manager,
                                      [&](std::int32_t n) {
                                          check(n >= 0 && n < tesk::EventSE::playableCount,
                                                "only sounds with a file play");
                                          ++sounds;
                                      },
                                      [](std::int32_t id) { return id == 0 || id == 1 || id == 2; }, 1};
    // A view into script, which therefore has to outlive the loop. readScriptPage takes it by
    // reference and moves it past the page it returns.
    std::u16string_view rest = script;
    std::size_t pages = 0;
    while (!rest.empty()) {
        const std::size_t before = rest.size();
        const tesk::ScriptPage page = tesk::readScriptPage(rest);
        // The loop ends only because of this rule: a page that took no text would be read again
        // for ever.
        check(rest.size() < before, "every page consumes its text");
        checkPage(page);
        for (const tesk::ScriptCommand& command : page.commands) {
            tesk::executeScriptCommand(command, state, context);
        }
        // A negative nextStage means that none was asked for. A script asking for stage 5 is
        // refused by the context's test, so 5 must not turn up here.
        check(state.nextStage < 0 || state.nextStage <= 2, "only known stages are kept");
        check(state.nextEvent != 1, "an event never starts itself");
        // A few frames of the page, bounded so that a large flash cannot stall the run.
        const std::int32_t frames = state.blackoutTimer > 0 ? state.blackoutTimer : 2;
        // The count is taken before the loop lowers the timer: a blackoutTimer of 5 gives five
        // steps and ends at 0, while a timer of 0 gives two steps and stays there.
        for (std::int32_t f = 0; f < frames; ++f) {
            for (auto& [name, portrait] : *portraits.map) {
                portrait->step();
                checkPortrait(*portrait);
            }
            state.blackoutTimer = state.blackoutTimer > 0 ? state.blackoutTimer - 1 : 0;
        }
        // The flash is cleared at once instead of being counted down, so it costs no frames and
        // the next page starts without it.
        state.flashTimer = 0;
        vx::game::Graphics2D& graphics = device->graphics2D();
        for (auto& [name, portrait] : *portraits.map) {
            portrait->draw(graphics);
        }
        graphics.flush();
        ++pages;
    }
    // Follows from each page taking at least one unit: a script of three units has three pages at
    // the most, an empty one has none.
    check(pages <= script.size(), "no more pages than units");
    recording.clearCalls();
    return 0;
}

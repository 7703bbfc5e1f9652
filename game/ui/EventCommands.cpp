/*
 * Looks up a command's first token in a table and runs the matching function. executeScriptCommand
 * checks the number of tokens before the call, and the functions rely on that when they read
 * arguments by index. Portrait and sound commands act at once through the context, while the
 * others store values in EventScriptState to be acted on later.
 */
#include "game/ui/EventCommands.h"

#include "game/ui/EventPortraits.h"
#include "game/ui/EventResource.h"

#include <algorithm>
#include <string_view>

namespace tesk {
namespace {

// Index 0 is the command's own name, so arguments start at 1. The accessors do not check the
// index: a function may read what its row in the table guarantees and must test count() before
// reading more.
struct Call {
    const ScriptCommand& command;
    EventScriptState& state;
    EventCommandContext& context;

    std::u16string_view name() const { return command.tokens[1]; }
    std::int32_t value(std::size_t i) const { return command.values[i]; }
    std::size_t count() const { return command.tokens.size(); }
};

void place(Call& c) {
    c.context.portraits.setPosition(c.name(), c.value(2), c.value(3));
}

void slide(Call& c) {
    c.context.portraits.moveTo(c.name(), c.value(2), c.value(3));
}

void show(Call& c) {
    c.context.portraits.show(c.name());
}

void hide(Call& c) {
    c.context.portraits.hide(c.name());
}

// With exactly three tokens the third is also the picture.
void focusWith(Call& c, bool keepOthers) {
    c.context.portraits.focus(c.name(), keepOthers);
    if (c.count() == 3) {
        c.context.portraits.setImage(c.name(), c.value(2));
    }
}

void focus(Call& c) {
    focusWith(c, false);
}

void focusKeeping(Call& c) {
    focusWith(c, true);
}

void setImage(Call& c) {
    c.context.portraits.setImage(c.name(), c.value(2));
}

void setSpeed(Call& c) {
    c.context.portraits.setMoveSpeed(c.name(), c.value(2));
}

void flip(Call& c) {
    c.context.portraits.setFlip(c.name(), c.command.tokens[2] == u"t");
}

void sound(Call& c) {
    const std::int32_t n = c.value(1);
    // A number outside 0..playableCount - 1 is dropped, and so is the sound when no playSound
    // function is set.
    if (n >= 0 && n < EventSE::playableCount && c.context.playSound) {
        c.context.playSound(n);
    }
}

void flash(Call& c) {
    c.state.flashTimer = c.value(1);
}

void blackout(Call& c) {
    c.state.blackoutTimer = blackoutFrames;
}

void blackoutKept(Call& c) {
    c.state.blackoutTimer = blackoutFrames;
    // Stays set, so a later plain "bl" is kept black as well.
    c.state.blackoutKept = true;
}

void moveStage(Call& c) {
    const std::int32_t stage = c.value(1);
    // A negative number passes unchecked and withdraws an earlier request, while an unknown stage
    // leaves the earlier one in place. Without a stageExists function any number is taken.
    if (stage < 0 || !c.context.stageExists || c.context.stageExists(stage)) {
        c.state.nextStage = stage;
    }
}

// Quarter pixels; the layer is checked against the stage when the move is made.
void moveHeroine(Call& c) {
    c.state.moveHeroine = true;
    c.state.moveX = static_cast<float>(c.value(1)) / 4.0f;
    c.state.moveY = static_cast<float>(c.value(2)) / 4.0f;
    // Without a fourth token moveLayer keeps what an earlier command stored, or -1.
    if (c.count() == 4) {
        c.state.moveLayer = c.value(3);
    }
}

void nextEvent(Call& c) {
    const std::int32_t event = c.value(1);
    if (event != c.context.eventNo) {
        c.state.nextEvent = event;
    }
}

void nothing(Call&) {}

struct CommandRow {
    std::u16string_view name;
    std::size_t tokens; // the fewest the command needs, its name included
    void (*run)(Call&);
};

constexpr CommandRow commands[] = {
    {u"sp", 4, place},         {u"stp", 4, slide},       {u"a", 2, show},         {u"d", 2, hide},
    {u"f", 2, focus},          {u"ff", 2, focusKeeping}, {u"id", 3, setImage},    {u"ss", 3, setSpeed},
    {u"flip", 3, flip},        {u"se", 2, sound},        {u"fl", 2, flash},       {u"bl", 1, blackout},
    {u"ble", 1, blackoutKept}, {u"ms", 2, moveStage},    {u"mc", 3, moveHeroine}, {u"ne", 2, nextEvent},
    {u"boss", 1, nothing},
};

} // namespace

void executeScriptCommand(const ScriptCommand& command, EventScriptState& state,
                          EventCommandContext& context) {
    if (command.tokens.empty()) {
        return;
    }
    // Compares the whole token, so "f" does not catch "ff".
    const auto row = std::find_if(std::begin(commands), std::end(commands),
                                  [&](const CommandRow& r) { return r.name == command.tokens[0]; });
    // Tokens beyond the minimum are let through; focusWith and moveHeroine use this for their
    // optional last argument.
    if (row == std::end(commands) || command.tokens.size() < row->tokens) {
        return;
    }
    Call call{command, state, context};
    row->run(call);
}

} // namespace tesk

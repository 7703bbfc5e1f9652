/*
 * Logs device calls for tests and turns them into readable text. intercept stores a call before it
 * consults the script, so calls that get a scripted result are in the log too. It then takes the
 * next result queued for that operation, or returns nullopt when none is left. The text is made by
 * describeCall, which prints decimals except where argumentTexts has a more readable form for the
 * operation.
 */
#include "platform/gfx/test/RecordingDevice.h"

#include "platform/gfx/StateTables.h"

#include <cstdio>

namespace platform::gfx {
namespace {

// The longest text is "0x", 16 digits and the terminator, 19 characters, so the buffer suffices
// for any value.
std::string hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

std::string decimal(std::uint64_t value) {
    return std::to_string(value);
}

// Direct3D passes float states as the bits of a 32-bit value; the low 32 bits are turned back into
// a float, so 0x3F800000 prints as 1.
std::string real(std::uint64_t bits) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(bitsFloat(static_cast<std::uint32_t>(bits))));
    return text;
}

// A state missing from the table is shown by its number, so an unknown one still leaves a usable
// text.
std::string stateName(std::span<const StateEntry> table, std::uint64_t state) {
    const StateEntry* entry = findState(table, static_cast<std::uint32_t>(state));
    return entry == nullptr ? decimal(state) : entry->name;
}

std::string transformName(std::uint64_t state) {
    switch (state) {
    case D3DTS_WORLD:
        return "WORLD";
    case D3DTS_VIEW:
        return "VIEW";
    case D3DTS_PROJECTION:
        return "PROJECTION";
    }
    return decimal(state);
}

// The value's form depends on the state: fog distances carry float bits, colours read best in hex,
// and the rest are plain numbers.
std::string renderStateValue(std::uint64_t state, std::uint64_t value) {
    switch (state) {
    case D3DRS_FOGSTART:
    case D3DRS_FOGEND:
        return real(value);
    case D3DRS_FOGCOLOR:
    case D3DRS_AMBIENT:
        return hex(value);
    }
    return decimal(value);
}

// Arguments as text, with names for states and readable colours and floats.
std::vector<std::string> argumentTexts(const DeviceCall& call) {
    std::vector<std::string> texts;
    // Each argument starts as a decimal and the switch then replaces some by index. A case may
    // therefore only touch indices the operation has: Clear needs at least three arguments,
    // SetRenderState two.
    for (std::uint32_t i = 0; i < call.argCount; ++i) {
        texts.push_back(decimal(call.args[i]));
    }
    switch (call.op) {
    case DeviceOp::SetRenderState:
        texts[1] = renderStateValue(call.args[0], call.args[1]);
        texts[0] = stateName(renderStateTable(), call.args[0]);
        break;
    case DeviceOp::SetSamplerState:
        // Argument 0, the sampler's index, stays a number, as does the value in argument 2.
        texts[1] = stateName(samplerStateTable(), call.args[1]);
        break;
    case DeviceOp::SetTextureStageState:
        texts[1] = stateName(textureStageStateTable(), call.args[1]);
        break;
    case DeviceOp::SetTransform:
        texts[0] = transformName(call.args[0]);
        break;
    case DeviceOp::Clear:
        texts[1] = hex(call.args[1]);
        texts[2] = real(call.args[2]);
        break;
    case DeviceOp::SetFVF:
        texts[0] = hex(call.args[0]);
        break;
    case DeviceOp::DrawIndexedPrimitive:
        // This argument is signed but stored unsigned; the cast brings the sign back, so
        // 0xFFFFFFFF prints as -1.
        texts[1] = std::to_string(static_cast<std::int32_t>(call.args[1]));
        break;
    default:
        break;
    }
    return texts;
}

} // namespace

std::string describeCall(const DeviceCall& call) {
    std::string text = deviceOpName(call.op);
    text += '(';
    const std::vector<std::string> arguments = argumentTexts(call);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        text += (i == 0 ? "" : ", ") + arguments[i];
    }
    text += ')';
    return text;
}

RecordingDevice::RecordingDevice(Window& window, const PresentParameters& parameters, const Caps& caps)
    : DeviceBase(window, parameters, caps) {}

std::optional<HResult> RecordingDevice::intercept(const DeviceCall& call) {
    // The record copies the arguments in use and the data, so it stays valid after the caller's
    // buffers are gone.
    calls_.push_back(RecordedCall{call.op,
                                  {call.args.begin(), call.args.begin() + call.argCount},
                                  {call.data.begin(), call.data.end()},
                                  describeCall(call)});
    const auto found = scripted_.find(call.op);
    // A queue stays in the map after its last result is popped, so an empty one counts the same as
    // none.
    if (found == scripted_.end() || found->second.empty()) {
        return std::nullopt;
    }
    const HResult result = found->second.front();
    found->second.pop_front();
    return result;
}

std::vector<std::string> RecordingDevice::callTexts() const {
    std::vector<std::string> texts;
    texts.reserve(calls_.size());
    for (const RecordedCall& call : calls_) {
        texts.push_back(call.text);
    }
    return texts;
}

// Results are appended: scripting one result and then another for the same operation returns them
// in that order, over two calls.
void RecordingDevice::script(DeviceOp op, std::initializer_list<HResult> results) {
    std::deque<HResult>& queue = scripted_[op];
    queue.insert(queue.end(), results.begin(), results.end());
}

} // namespace platform::gfx

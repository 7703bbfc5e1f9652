#pragma once
// Device without pixels for logic tests: records every call, keeps the state and the strict rules
// of the shared device (scenes, Reset, loss), and answers scripted results in place of any call.
#include "platform/gfx/DeviceBase.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform::gfx {

struct RecordedCall {
    DeviceOp op;
    std::vector<std::uint64_t> args;
    std::vector<std::uint8_t> data;
    std::string text; // e.g. "SetRenderState(LIGHTING, 1)"
};

class RecordingDevice final : public DeviceBase {
public:
    RecordingDevice(Window& window, const PresentParameters& parameters, const Caps& caps);

    std::optional<HResult> intercept(const DeviceCall& call) override;
    bool swapIntervalAccepted() const override { return swapIntervalAccepted_; }

    const std::vector<RecordedCall>& calls() const { return calls_; }
    std::vector<std::string> callTexts() const;
    void clearCalls() { calls_.clear(); }
    // The next calls of this kind return these results, in order, without running.
    // A scripted D3DERR_DEVICELOST from Present also puts the device into the lost state.
    void script(DeviceOp op, std::initializer_list<HResult> results);
    void setSwapIntervalAccepted(bool accepted) { swapIntervalAccepted_ = accepted; }
    // Runs inside every Present that shows a frame: a test's stand-in for a swap that blocks.
    void setPresentHook(std::function<void()> hook) { presentHook_ = std::move(hook); }

protected:
    HResult presentFrame() override {
        if (presentHook_) {
            presentHook_();
        }
        return D3D_OK;
    }
    HResult resetBackend(const PresentParameters&) override { return D3D_OK; }
    void clearTargets(std::uint32_t, std::uint32_t, float) override {}
    void drawUser(PrimitiveType, std::uint32_t, const void*, std::uint32_t) override {}
    void drawIndexed(PrimitiveType, std::int32_t, std::uint32_t, std::uint32_t) override {}

private:
    std::vector<RecordedCall> calls_;
    std::map<DeviceOp, std::deque<HResult>> scripted_;
    std::function<void()> presentHook_;
    bool swapIntervalAccepted_ = false;
};

// Text of one call as callTexts gives it.
std::string describeCall(const DeviceCall& call);

} // namespace platform::gfx

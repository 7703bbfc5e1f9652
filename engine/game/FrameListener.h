#pragma once
// The callback the main loop runs once per pass. Listeners register their own pointer with the
// application object and remove it before they go; they are destroyed through their own type.
#include <utility>

namespace vx::game {

class FrameListener {
public:
    virtual void onFrame() = 0;

protected:
    ~FrameListener() = default;
};

// A listener that calls a stored callable.
template <class F>
class FuncFrameListener final : public FrameListener {
public:
    explicit FuncFrameListener(F function) : function_(std::move(function)) {}

    void onFrame() override { function_(); }

private:
    F function_;
};

} // namespace vx::game

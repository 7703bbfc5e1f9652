#pragma once
// Holds a function object so that a stateless one takes no storage in the class that derives from it.

namespace vx::detail {

// Id lets one class hold several function objects of the same type as distinct bases.
template <class Function, int Id>
class FunctionCompressorImpl {
public:
    explicit FunctionCompressorImpl(Function function) : function_(static_cast<Function&&>(function)) {}

    Function& function() noexcept { return function_; }
    const Function& function() const noexcept { return function_; }

private:
    [[no_unique_address]] Function function_;
};

} // namespace vx::detail

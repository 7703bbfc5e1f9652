#include "engine/core/AllocatorDestructManager.h"

#include <algorithm>

namespace vx::detail {
namespace {

// Trivially destructible: nothing tears it down before the runner below has used it.
constinit AllocatorDestructManager programRegistry;

// Built first among the program's statics, so its destructor runs after all the others.
struct RegistryRunner {
    RegistryRunner() = default;
    ~RegistryRunner() { programRegistry.runAll(); }
};

__attribute__((init_priority(101))) RegistryRunner registryRunner;

} // namespace

void AllocatorDestructManager::add(ExecutorBase* executor) {
    if (count_ == capacity_) {
        const std::size_t capacity = std::max<std::size_t>(4, capacity_ + capacity_ / 2);
        auto** executors = new ExecutorBase*[capacity];
        std::copy_n(executors_, count_, executors);
        delete[] executors_;
        executors_ = executors;
        capacity_ = capacity;
    }
    executors_[count_++] = executor;
}

void AllocatorDestructManager::runAll() noexcept {
    while (count_ > 0) {
        ExecutorBase* executor = executors_[--count_];
        executor->destroyAllocator();
        delete executor;
    }
    delete[] executors_;
    executors_ = nullptr;
    capacity_ = 0;
}

void AllocatorDestructManager::registerExecutor(ExecutorBase* executor) {
    programRegistry.add(executor);
}

} // namespace vx::detail

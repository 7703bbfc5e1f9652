#pragma once
// Registry of the framework allocators. Each allocator registers an executor when it is created;
// the program's registry destroys them newest first, after every other static object is gone.
#include <cstddef>

namespace vx::detail {

class AllocatorDestructManager {
public:
    class ExecutorBase {
    public:
        virtual ~ExecutorBase() = default;
        virtual void destroyAllocator() noexcept = 0;
    };

    template <class Allocator>
    class Executor final : public ExecutorBase {
    public:
        explicit Executor(Allocator* allocator) : allocator_(allocator) {}
        void destroyAllocator() noexcept override { delete allocator_; }

    private:
        Allocator* allocator_;
    };

    // Constant-initialised, so it can take executors before any dynamic initialisation has run.
    constexpr AllocatorDestructManager() = default;

    // Appends one executor and takes ownership of it.
    void add(ExecutorBase* executor);
    // Runs the executors from the last registered to the first, deletes them and frees the storage.
    void runAll() noexcept;
    std::size_t size() const noexcept { return count_; }

    // Registers with the program's registry, which runs after every other static destructor.
    static void registerExecutor(ExecutorBase* executor);

private:
    ExecutorBase** executors_ = nullptr;
    std::size_t count_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace vx::detail

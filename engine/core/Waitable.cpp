/*
 * Turns platform wait results into answers for callers and sends failed calls to reportLastError.
 * Single waits go through signalled, while waitForAny gathers the objects' handles into one array
 * and waits on them together.
 */
#include "engine/core/Waitable.h"

#include "engine/core/ReportLastError.h"

#include <array>
#include <vector>

namespace vx {
namespace {

constexpr std::size_t stackHandles = 64;

} // namespace

void Waitable::check(bool succeeded) {
    if (!succeeded) {
        reportLastError();
    }
}

bool Waitable::signalled(platform::WaitResult result) {
    // A result that is neither failed nor signalled, such as a timeout, passes this check and
    // comes back as false.
    check(result != platform::WaitResult::failed);
    return result == platform::WaitResult::signalled;
}

bool Waitable::waitOnHandle(std::uint32_t milliseconds) const {
    return signalled(platform::waitFor(nativeHandle(), milliseconds));
}

int waitForAny(std::span<Waitable* const> objects) {
    std::array<platform::Handle, stackHandles> onStack;
    std::vector<platform::Handle> onHeap;
    // Up to 64 handles stay on the stack; with 65 the vector is sized, and its being non-empty
    // selects it below.
    if (objects.size() > stackHandles) {
        onHeap.resize(objects.size());
    }
    std::span<platform::Handle> handles =
        onHeap.empty() ? std::span(onStack).first(objects.size()) : std::span(onHeap);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        handles[i] = objects[i]->nativeHandle();
    }
    int index = platform::waitForAny(handles);
    if (index < 0) {
        reportLastError();
    }
    return index;
}

int waitForAny(std::initializer_list<Waitable*> objects) {
    return waitForAny(std::span<Waitable* const>(objects.begin(), objects.size()));
}

} // namespace vx

#pragma once
// A value recorded after every scene step and kept only when it changes, so a behaviour over many
// frames reads as a few (frame, value) entries.
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace tesk::test {

template <class T>
struct TapeEntry {
    int frame;
    T value;
    bool operator==(const TapeEntry&) const = default;
};

template <class T>
std::ostream& operator<<(std::ostream& out, const TapeEntry<T>& entry) {
    return out << "(" << entry.frame << ", " << entry.value << ")";
}

template <class T>
using Tape = std::vector<TapeEntry<T>>;

// Every recorder's probe runs once per record call; each keeps its tape.
class Tapes {
public:
    // A tape of probe(), recorded from the next record on; the reference stays valid.
    template <class F>
    const Tape<std::invoke_result_t<F&>>& add(F probe) {
        using T = std::invoke_result_t<F&>;
        auto tape = std::make_shared<Tape<T>>();
        recorders_.push_back([tape, probe](int frame) mutable {
            T value = probe();
            if (tape->empty() || !(tape->back().value == value)) {
                tape->push_back({frame, std::move(value)});
            }
        });
        keep_.push_back(tape);
        return *tape;
    }

    void record(int frame) {
        for (auto& recorder : recorders_) {
            recorder(frame);
        }
    }

private:
    std::vector<std::function<void(int)>> recorders_;
    std::vector<std::shared_ptr<void>> keep_;
};

} // namespace tesk::test

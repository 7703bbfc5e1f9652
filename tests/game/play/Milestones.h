#pragma once
// The milestones of a run, in their order: each is reached in the first drawn pass its test holds
// after the one before, and leaves a screenshot of that pass.
#include "engine/game/GraphicManager.h"
#include "tests/game/scene/ScreenshotSupport.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tesk::test {

class Milestones {
public:
    explicit Milestones(std::filesystem::path folder) : folder_(std::move(folder)) {}

    void add(std::string name, std::function<bool()> reached) {
        milestones_.push_back({std::move(name), std::move(reached), 0});
    }

    // After a panel draw: the next milestone, when reached, with its screenshot.
    void check(std::uint64_t pass) {
        if (done() || !milestones_[next_].reached()) {
            return;
        }
        Milestone& milestone = milestones_[next_++];
        milestone.pass = pass;
        std::cout << "milestone " << milestone.name << " at pass " << pass << std::endl;
        std::vector<std::uint32_t> pixels;
        vx::game::GraphicManager::instance().device()->readBackBuffer(pixels);
        if (pixels.size() == static_cast<std::size_t>(screenWidth * screenHeight)) {
            saveScreenshot(folder_, "play_" + milestone.name + ".png", pixels);
        }
    }

    bool done() const { return next_ == milestones_.size(); }
    bool reached(const std::string& name) const {
        for (std::size_t k = 0; k < next_; ++k) {
            if (milestones_[k].name == name) {
                return true;
            }
        }
        return false;
    }
    std::string next() const { return done() ? "the end" : milestones_[next_].name; }
    void report(std::ostream& out) const {
        for (std::size_t k = 0; k < next_; ++k) {
            out << milestones_[k].name << " at pass " << milestones_[k].pass << "\n";
        }
    }

private:
    struct Milestone {
        std::string name;
        std::function<bool()> reached;
        std::uint64_t pass;
    };

    std::filesystem::path folder_;
    std::vector<Milestone> milestones_;
    std::size_t next_ = 0;
};

} // namespace tesk::test

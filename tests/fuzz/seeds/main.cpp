// fuzz_seeds DIR [HARNESS...]: writes the seeds of the named harnesses (all when none is named) to
// DIR/<harness>/, replacing what was there.
#include "tests/fuzz/seeds/Seeds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using namespace fuzz_seeds;

struct Harness {
    std::string_view name;
    Seeds (*seeds)();
};

constexpr Harness harnesses[] = {
    {"archive", archiveSeeds},
    {"string", stringSeeds},
    {"ini", iniSeeds},
    {"wave", waveSeeds},
    {"ogg", oggSeeds},
    {"effect", effectSeeds},
    // The configuration reads the same files as the profile module.
    {"gameconfig", iniSeeds},
    {"png", pngSeeds},
    {"model", modelSeeds},
};

bool write(const fs::path& dir, const Harness& harness) {
    std::error_code error;
    fs::remove_all(dir, error);
    fs::create_directories(dir, error);
    int number = 0;
    for (const Bytes& seed : harness.seeds()) {
        std::ofstream out(dir / ("seed-" + std::to_string(number++)), std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
        if (!out) {
            std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", dir.c_str());
            return false;
        }
    }
    return true;
}

const Harness* find(std::string_view name) {
    for (const Harness& harness : harnesses) {
        if (harness.name == name) {
            return &harness;
        }
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR [HARNESS...]\n");
        return 2;
    }
    const fs::path root = argv[1];
    bool ok = true;
    if (argc == 2) {
        for (const Harness& harness : harnesses) {
            ok = write(root / harness.name, harness) && ok;
        }
    }
    for (int i = 2; i < argc; ++i) {
        const Harness* harness = find(argv[i]);
        if (harness == nullptr) {
            std::fprintf(stderr, "fuzz_seeds: no seeds for %s\n", argv[i]);
            ok = false;
            continue;
        }
        ok = write(root / harness->name, *harness) && ok;
    }
    return ok ? 0 : 1;
}

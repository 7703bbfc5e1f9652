// fuzz_seeds DIR [HARNESS...]: writes the seeds of the named harnesses (all when none is named) to
// DIR/<harness>/, in place of what was there.
#include "tests/fuzz/seeds/Seeds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

#include <unistd.h>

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
    {"eventscript", eventScriptSeeds},
    {"save", saveSeeds},
    {"stagemap", stageMapSeeds},
};

// Each file is written beside its place and renamed into it, and files of an earlier seed set are
// removed one by one, so a run of the same harness that starts meanwhile reads a whole seed set.
bool writeFile(const fs::path& file, const Bytes& seed) {
    const fs::path temporary = file.string() + ".tmp" + std::to_string(getpid());
    std::ofstream out(temporary, std::ios::binary);
    out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
    out.close();
    std::error_code error;
    fs::rename(temporary, file, error);
    if (!out || error) {
        std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", file.c_str());
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

bool write(const fs::path& dir, const Harness& harness) {
    std::error_code error;
    fs::create_directories(dir, error);
    std::set<fs::path> written;
    bool ok = true;
    for (const Bytes& seed : harness.seeds()) {
        const fs::path file = dir / ("seed-" + std::to_string(written.size()));
        ok = writeFile(file, seed) && ok;
        written.insert(file);
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
        if (!written.contains(entry.path())) {
            fs::remove(entry.path(), error);
        }
    }
    return ok;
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

// datagen: writes the placeholder "data.dat".
//   datagen [OUTPUT]                  the archive, to OUTPUT (default "data.dat")
//   datagen --list                    the entry names, one per line, in archive order
//   datagen --extract DIR [NAME...]   the named entries (all without names) as files under DIR
#include "tools/datagen/Generator.h"

#include "engine/core/ErrorHandler.h"
#include "platform/sys/Utf.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

void printAndExit(const char16_t* text) {
    std::cerr << "datagen: " << platform::toUtf8(text) << "\n";
    std::exit(1);
}

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "datagen: cannot write " << path.string() << "\n";
        return false;
    }
    return true;
}

int list() {
    for (const datagen::Asset& asset : datagen::manifest()) {
        std::cout << asset.name << "\n";
    }
    return 0;
}

int extract(const std::filesystem::path& dir, const std::vector<std::string>& names) {
    std::vector<const datagen::Asset*> assets;
    for (const std::string& name : names) {
        const datagen::Asset* asset = datagen::findAsset(name);
        if (asset == nullptr) {
            std::cerr << "datagen: no entry " << name << "\n";
            return 1;
        }
        assets.push_back(asset);
    }
    if (names.empty()) {
        for (const datagen::Asset& asset : datagen::manifest()) {
            assets.push_back(&asset);
        }
    }
    for (const datagen::GeneratedEntry& entry : datagen::Generator::generate(assets)) {
        const std::filesystem::path path = dir / entry.name;
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (!writeFile(path, entry.bytes)) {
            return 1;
        }
    }
    return 0;
}

// Written beside the output and renamed over it at the end, so that a run that fails leaves no
// partial archive that a newer-than-the-generator check would take for a finished one.
int archive(const std::filesystem::path& output) {
    const std::vector<std::uint8_t> bytes = datagen::Generator::archive(datagen::Generator::generateAll());
    std::filesystem::path partial = output;
    partial += ".part";
    if (!writeFile(partial, bytes)) {
        return 1;
    }
    std::error_code error;
    std::filesystem::rename(partial, output, error);
    if (error) {
        std::cerr << "datagen: cannot write " << output.string() << ": " << error.message() << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    vx::errorHandler = printAndExit;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--list") {
        return list();
    }
    if (!args.empty() && args[0] == "--extract") {
        if (args.size() < 2) {
            std::cerr << "usage: datagen --extract DIR [NAME...]\n";
            return 2;
        }
        return extract(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    }
    if (args.size() > 1 || (!args.empty() && args[0].rfind("-", 0) == 0)) {
        std::cerr << "usage: datagen [OUTPUT] | --list | --extract DIR [NAME...]\n";
        return 2;
    }
    return archive(args.empty() ? "data.dat" : args[0]);
}

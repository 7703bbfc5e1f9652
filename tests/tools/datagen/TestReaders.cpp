/*
 * Turns generated bytes back into structures that tests can inspect. Model files are decoded field
 * by field through a reader that remembers a failure, while layer files go through the game's own
 * map reader by way of a temporary archive. Both work on entries from one generation run, which is
 * made on first use and kept for the process, as are the layer files already read.
 */
#include "tests/tools/datagen/TestReaders.h"

#include "tests/support/TempDir.h"

#include "engine/core/ArcInStream.h"
#include "engine/core/ArchiveTable.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>

namespace datagen::test {

std::uint64_t ByteReader::little(int count) {
    if (remaining() < static_cast<std::size_t>(count)) {
        failed_ = true;
        // Jumping to the end makes later reads fail too, so a caller can read on and check
        // failed() once.
        position_ = bytes_.size();
        return 0;
    }
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
        // Widened before the shift, since an eight-byte field shifts by up to 56 bits. The bytes
        // 34 12 give 0x1234.
        value |= std::uint64_t{bytes_[position_ + i]} << (8 * i);
    }
    position_ += static_cast<std::size_t>(count);
    return value;
}

std::uint8_t ByteReader::u8() {
    return static_cast<std::uint8_t>(little(1));
}

std::uint16_t ByteReader::u16() {
    return static_cast<std::uint16_t>(little(2));
}

std::uint32_t ByteReader::u32() {
    return static_cast<std::uint32_t>(little(4));
}

float ByteReader::f32() {
    return std::bit_cast<float>(u32());
}

double ByteReader::f64() {
    return std::bit_cast<double>(little(8));
}

LayerFile readLayerFile(const std::vector<std::uint8_t>& bytes) {
    const vx::test::TempDir dir;
    const vx::ArchiveTable table(dir.writeArchive({{u"layer1.vxh", bytes}}));
    vx::ArcInStream in(table, u"layer1.vxh");
    tesk::StageMap map;
    map.layers.resize(1);
    // Capturing must start before the read and end after it, or the reader's messages are lost.
    testing::internal::CaptureStderr();
    map.readLayer(in, 0, "layer1.vxh");
    LayerFile file{std::move(map.layers[0]), {map.xMin, map.xMax, map.yMin, map.yMax}, {}};
    file.messages = testing::internal::GetCapturedStderr();
    return file;
}

const LayerFile& layerFileOf(const std::string& name) {
    static std::map<std::string, LayerFile> files;
    auto found = files.find(name);
    if (found == files.end()) {
        // Map entries stay in place when others are added, so references handed out earlier remain
        // valid.
        found = files.emplace(name, readLayerFile(bytesOf(name))).first;
    }
    return found->second;
}

std::optional<writers::VxmModel> readVxm(const std::vector<std::uint8_t>& bytes) {
    ByteReader in(bytes);
    writers::VxmModel model;
    model.vertices.resize(in.u32());
    // 36 bytes: six floats, a four-byte colour and two texture floats.
    if (in.remaining() < model.vertices.size() * 36) {
        return std::nullopt;
    }
    for (writers::VxmVertex& v : model.vertices) {
        for (float* f : {&v.x, &v.y, &v.z, &v.nx, &v.ny, &v.nz}) {
            *f = in.f32();
        }
        v.argb = in.u32();
        v.u = in.f32();
        v.v = in.f32();
    }
    model.materials.resize(in.u32());
    // 68 bytes: four colours of four floats, then the power.
    if (in.remaining() < model.materials.size() * 68) {
        return std::nullopt;
    }
    for (writers::VxmMaterial& m : model.materials) {
        for (auto* colour : {&m.diffuse, &m.ambient, &m.specular, &m.emissive}) {
            for (float& channel : *colour) {
                channel = in.f32();
            }
        }
        m.power = in.f32();
    }
    model.indices.resize(model.materials.size());
    for (auto& list : model.indices) {
        const std::uint32_t triangles = in.u32();
        // Three two-byte indices per triangle.
        if (in.remaining() < std::size_t{triangles} * 6) {
            return std::nullopt;
        }
        list.resize(std::size_t{triangles} * 3);
        for (std::uint16_t& index : list) {
            index = in.u16();
        }
    }
    // Catches a count that was itself cut off, and bytes left over after the last list.
    if (in.failed() || in.remaining() != 0) {
        return std::nullopt;
    }
    return model;
}

const std::vector<GeneratedEntry>& generatedData() {
    static const std::vector<GeneratedEntry> entries = Generator::generateAll();
    return entries;
}

const std::vector<std::uint8_t>& bytesOf(const std::string& name) {
    for (const GeneratedEntry& entry : generatedData()) {
        if (entry.name == name) {
            return entry.bytes;
        }
    }
    // Does not stop the test. The caller gets an empty vector, which readVxm turns into nothing
    // because its first count cannot be read.
    ADD_FAILURE() << "no generated entry " << name;
    static const std::vector<std::uint8_t> none;
    return none;
}

} // namespace datagen::test

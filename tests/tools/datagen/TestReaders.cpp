#include "tests/tools/datagen/TestReaders.h"

#include <gtest/gtest.h>

#include <bit>

namespace datagen::test {

std::uint64_t ByteReader::little(int count) {
    if (remaining() < static_cast<std::size_t>(count)) {
        failed_ = true;
        position_ = bytes_.size();
        return 0;
    }
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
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

std::optional<writers::VxhLayer> readVxh(const std::vector<std::uint8_t>& bytes) {
    ByteReader in(bytes);
    writers::VxhLayer layer;
    layer.lines.resize(in.u32());
    if (in.remaining() < layer.lines.size() * 72) {
        return std::nullopt;
    }
    for (writers::VxhLine& l : layer.lines) {
        for (double* d : {&l.x1, &l.y1, &l.x2, &l.y2, &l.a, &l.b, &l.c}) {
            *d = in.f64();
        }
        for (std::uint8_t* b : {&l.layerPassBits, &l.friction, &l.flags, &l.reserved59}) {
            *b = in.u8();
        }
        l.prevLine = in.i32();
        l.nextLine = in.i32();
        for (std::uint8_t* b : {&l.side, &l.vertical, &l.horizontal, &l.reserved71}) {
            *b = in.u8();
        }
    }
    layer.bounds = {in.f32(), in.f32(), in.f32(), in.f32()};
    layer.rects.resize(in.u32());
    if (in.remaining() < layer.rects.size() * 16) {
        return std::nullopt;
    }
    for (writers::VxhRect& r : layer.rects) {
        r = {in.f32(), in.f32(), in.f32(), in.f32()};
    }
    layer.triangles.resize(in.u32());
    if (in.remaining() != layer.triangles.size() * 24) {
        return std::nullopt;
    }
    for (writers::VxhTriangle& t : layer.triangles) {
        t = {in.f32(), in.f32(), in.f32(), in.f32(), in.f32(), in.f32()};
    }
    if (in.failed()) {
        return std::nullopt;
    }
    return layer;
}

std::optional<writers::VxmModel> readVxm(const std::vector<std::uint8_t>& bytes) {
    ByteReader in(bytes);
    writers::VxmModel model;
    model.vertices.resize(in.u32());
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
        if (in.remaining() < std::size_t{triangles} * 6) {
            return std::nullopt;
        }
        list.resize(std::size_t{triangles} * 3);
        for (std::uint16_t& index : list) {
            index = in.u16();
        }
    }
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
    ADD_FAILURE() << "no generated entry " << name;
    static const std::vector<std::uint8_t> none;
    return none;
}

} // namespace datagen::test

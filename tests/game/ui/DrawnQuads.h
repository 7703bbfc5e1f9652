#pragma once
// The quads a panel's draw2D put into the 2D batch, with their textures, places, sizes and alpha,
// and the draws and viewports that reached the recording device, for tests of what is drawn where.
#include "engine/game/FileImage.h"
#include "engine/game/Graphics2D.h"
#include "engine/game/Texture.h"
#include "engine/game/Vertex2D.h"
#include "platform/gfx/Types.h"
#include "platform/gfx/test/RecordingDevice.h"
#include "tests/support/game/GameWorld.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace tesk::test {

// One image draw of the batch, at the position and size the HUD gave it.
struct Quad {
    const vx::game::Texture* texture;
    float left, top, width, height;
    std::uint32_t alpha;
    float u0, v0, u1; // u1 < u0 for a mirrored draw
};

// The batch's quads (each a two-triangle strip or six vertices of a list), then flushed.
inline std::vector<Quad> takeQuads(vx::game::Graphics2D& g) {
    std::vector<Quad> quads;
    const auto vertices = g.vertices();
    std::size_t offset = 0;
    for (const vx::game::detail::BatchRecord& record : g.records()) {
        const bool list = record.type == platform::gfx::D3DPT_TRIANGLELIST;
        const std::size_t count = list ? 3 * record.primitiveCount : record.primitiveCount + 2;
        const std::size_t step = list ? 6 : 4;
        for (std::size_t i = offset; i + step <= offset + count; i += step) {
            const auto first = vertices.begin() + static_cast<std::ptrdiff_t>(i);
            const auto last = first + static_cast<std::ptrdiff_t>(step);
            const auto [minX, maxX] =
                std::minmax_element(first, last, [](auto& a, auto& b) { return a.x < b.x; });
            const auto [minY, maxY] =
                std::minmax_element(first, last, [](auto& a, auto& b) { return a.y < b.y; });
            quads.push_back({record.texture.get(), minX->x + 0.5f, minY->y + 0.5f, maxX->x - minX->x,
                             maxY->y - minY->y, first->color >> 24, minX->u, minY->v, maxX->u});
        }
        offset += count;
    }
    g.flush();
    return quads;
}

// Every file image of one name shares one texture.
inline const vx::game::Texture* textureOf(const char16_t* name) {
    return vx::game::FileImage(name).texture().get();
}

inline std::vector<Quad> withTexture(const std::vector<Quad>& quads, const vx::game::Texture* texture) {
    std::vector<Quad> found;
    std::copy_if(quads.begin(), quads.end(), std::back_inserter(found),
                 [&](const Quad& q) { return q.texture == texture; });
    return found;
}

inline std::vector<Quad> at(const std::vector<Quad>& quads, float left, float top) {
    std::vector<Quad> found;
    std::copy_if(quads.begin(), quads.end(), std::back_inserter(found),
                 [&](const Quad& q) { return q.left == left && q.top == top; });
    return found;
}

// One draw call the recording device took: its primitive type and its vertices.
struct DeviceDraw {
    std::uint32_t type;
    std::vector<vx::game::Vertex2D> vertices;
};

// What reached the recording device since its calls were last cleared: the 2D draws, and the
// viewports set ("SetViewport(x, y, width, height)").
inline std::vector<DeviceDraw> deviceDraws() {
    std::vector<DeviceDraw> draws;
    for (const platform::gfx::RecordedCall& call : GameWorld::instance().loop().recordingDevice()->calls()) {
        if (call.op == platform::gfx::DeviceOp::DrawPrimitiveUP) {
            DeviceDraw draw{static_cast<std::uint32_t>(call.args.at(0)),
                            std::vector<vx::game::Vertex2D>(call.data.size() / sizeof(vx::game::Vertex2D))};
            std::memcpy(draw.vertices.data(), call.data.data(),
                        draw.vertices.size() * sizeof(vx::game::Vertex2D));
            draws.push_back(std::move(draw));
        }
    }
    return draws;
}

inline std::vector<std::string> deviceViewports() {
    std::vector<std::string> set;
    for (const std::string& text : GameWorld::instance().loop().recordingDevice()->callTexts()) {
        if (text.starts_with("SetViewport")) {
            set.push_back(text);
        }
    }
    return set;
}

inline std::vector<float> widths(const std::vector<Quad>& quads) {
    std::vector<float> w;
    for (const Quad& q : quads) {
        w.push_back(q.width);
    }
    return w;
}

} // namespace tesk::test

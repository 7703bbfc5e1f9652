/*
 * Loads a mesh into device buffers and draws it one material at a time. The constructor parses the
 * stream, keeps the counts, materials, textures and a box per material, and passes the parsed file
 * to createBuffers; the raw bytes are then let go. onLost drops the buffers, and onReset reads the
 * file again to refill them, provided its layout is unchanged. draw needs the buffers to be there
 * and sets the shared device states back at its end.
 */
#include "engine/game/Model.h"

#include "engine/core/ErrorHandler.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Vertex3D.h"

#include <glm/common.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>

namespace vx::game {

using namespace platform::gfx;

namespace {

// draw uses sizeof(Vertex3D) as the stride over records copied raw from the file, so the two sizes
// must agree.
static_assert(sizeof(Vertex3D) == ModelFile::vertexRecordBytes);

void check(HResult result, const char16_t* failure) {
    if (failed(result)) {
        fatalError(failure);
    }
}

// Copies the bytes into the whole buffer.
template <class Buffer>
void fill(Buffer& buffer, std::span<const std::uint8_t> bytes, const char16_t* failure) {
    void* data = nullptr;
    if (failed(buffer.lock(0, 0, &data, 0)) || data == nullptr) {
        fatalError(failure);
    }
    std::memcpy(data, bytes.data(), bytes.size());
    buffer.unlock();
}

void setMaterial(Device& device, const Material& material) {
    check(device.setMaterial(material), u"マテリアルの設定に失敗しました。");
}

void setMaterialSources(Device& device, MaterialColorSource diffuse, MaterialColorSource specular) {
    device.setRenderState(D3DRS_DIFFUSEMATERIALSOURCE, diffuse);
    device.setRenderState(D3DRS_SPECULARMATERIALSOURCE, specular);
}

// Whether any part of the box can lie inside the clip volume of the matrix (x and y within -w..w,
// z within 0..w): false when all eight corners are beyond one of its planes.
bool mayBeSeen(const glm::vec3& low, const glm::vec3& high, const glm::mat4& clip) {
    // Counts, for each of the six planes, the corners beyond it. Only a count of 8 for a single
    // plane rules the box out; a box near an edge of the volume can pass without touching it,
    // which costs a needless draw but loses nothing. Comparing with w instead of dividing by it
    // keeps the test valid for corners behind the eye.
    std::array<int, 6> beyond{};
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of corner choose high or low for x, y and z: corner 5 is (high.x, low.y,
        // high.z).
        const glm::vec4 p = clip * glm::vec4(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                                             corner & 4 ? high.z : low.z, 1.0f);
        beyond[0] += p.x < -p.w ? 1 : 0;
        beyond[1] += p.x > p.w ? 1 : 0;
        beyond[2] += p.y < -p.w ? 1 : 0;
        beyond[3] += p.y > p.w ? 1 : 0;
        beyond[4] += p.z < 0.0f ? 1 : 0;
        beyond[5] += p.z > p.w ? 1 : 0;
    }
    return std::find(beyond.begin(), beyond.end(), 8) == beyond.end();
}

// Models are drawn with blend mode 0.
void blendOpaque(GraphicManager& manager) {
    if (manager.renderStates().blendMode != 0) {
        manager.setBlendMode(0);
    }
}

} // namespace

Model::Model(InStream& stream, const SharedPtr<Texture>* textures, std::size_t textureCount,
             const WString& name)
    : name_(name) {
    std::vector<std::uint8_t> bytes;
    const ModelFile file = read(stream, bytes);
    // Surplus textures are ignored, but with fewer than one per material the assign below would
    // read past the table.
    if (textureCount < file.materials.size()) {
        reportCorrupt();
    }
    textures_.assign(textures, textures + file.materials.size());
    vertexCount_ = file.vertexCount();
    materials_.assign(file.materials.begin(), file.materials.end());
    for (std::size_t i = 0; i < file.materials.size(); ++i) {
        triangles_.push_back(Triangles{{}, file.indexCount(i)});
        measureBounds(file, i);
    }
    createBuffers(file);
}

// Follows the indices instead of the vertex array, so the box covers just the vertices this
// material uses. The first vertex seeds both corners; starting from the default zeros would
// stretch the box to the origin. Without indices the zero box stays, which does no harm because
// draw skips such a material.
void Model::measureBounds(const ModelFile& file, std::size_t material) {
    Triangles& triangles = triangles_[material];
    for (std::uint32_t i = 0; i < triangles.indexCount; ++i) {
        glm::vec3 position;
        std::memcpy(&position,
                    file.vertices.data() +
                        std::size_t{file.index(material, i)} * ModelFile::vertexRecordBytes,
                    sizeof position);
        triangles.low = i == 0 ? position : glm::min(triangles.low, position);
        triangles.high = i == 0 ? position : glm::max(triangles.high, position);
    }
}

// The result's spans point into bytes, so the caller has to keep that vector alive and unchanged
// while it uses the ModelFile.
ModelFile Model::read(InStream& stream, std::vector<std::uint8_t>& bytes) const {
    bytes.resize(stream.size() - stream.tell());
    // Cut to what was really delivered, so that a short read reaches parse as a truncated file and
    // not as one padded with zeros.
    bytes.resize(stream.read(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    std::optional<ModelFile> file = ModelFile::parse(bytes);
    if (!file) {
        reportCorrupt();
    }
    return std::move(*file);
}

void Model::reportCorrupt() const {
    fatalError((name_ + u" が壊れています").c_str());
}

void Model::createBuffers(const ModelFile& file) {
    GraphicManager& manager = GraphicManager::instance();
    // Counts, materials and boxes are already set at this point, so onReset has only the buffers
    // to supply.
    if (manager.deviceLost()) {
        return;
    }
    vertexBuffer_ = manager.createVertexBuffer(static_cast<std::uint32_t>(file.vertices.size()));
    fill(*vertexBuffer_, file.vertices, u"頂点バッファのロックに失敗しました。");
    for (std::size_t i = 0; i < triangles_.size(); ++i) {
        if (triangles_[i].indexCount == 0) {
            // The index buffer stays null, which draw takes as the sign to skip this material.
            continue;
        }
        triangles_[i].indexBuffer =
            manager.createIndexBuffer(static_cast<std::uint32_t>(file.indices[i].size()));
        fill(*triangles_[i].indexBuffer, file.indices[i], u"インデックスバッファのロックに失敗しました。");
    }
}

void Model::onLost() {
    vertexBuffer_.reset();
    for (Triangles& triangles : triangles_) {
        triangles.indexBuffer.reset();
    }
}

void Model::onReset() {
    const std::unique_ptr<InStream> stream = openStream();
    std::vector<std::uint8_t> bytes;
    const ModelFile file = read(*stream, bytes);
    // The buffers are rebuilt for the layout read at load.
    bool sameLayout = file.vertexCount() == vertexCount_ && file.materials.size() == triangles_.size();
    // The loop does not run once the material counts differ, so indexCount is not asked for a
    // material the file lacks.
    for (std::size_t i = 0; sameLayout && i < triangles_.size(); ++i) {
        sameLayout = file.indexCount(i) == triangles_[i].indexCount;
    }
    if (!sameLayout) {
        reportCorrupt();
    }
    createBuffers(file);
    stream->close();
}

void Model::draw(GraphicManager& manager, const glm::mat4* clip) {
    assert(vertexBuffer_ && "no model is drawn while the device is lost");
    Device& device = *manager.device();
    blendOpaque(manager);
    // The test comes before the decrement, so the unsigned index runs from size - 1 down to 0 and
    // an empty list is left at once.
    for (std::size_t i = triangles_.size(); i-- > 0;) {
        const Triangles& triangles = triangles_[i];
        if (!triangles.indexBuffer || (clip != nullptr && !mayBeSeen(triangles.low, triangles.high, *clip))) {
            continue;
        }
        if (textures_[i]) {
            manager.setTexture(textures_[i]->deviceTexture());
        } else {
            manager.setNoTexture();
        }
        setMaterial(device, materials_[i]);
        setMaterialSources(device, D3DMCS_MATERIAL, D3DMCS_MATERIAL);
        check(device.setStreamSource(0, vertexBuffer_.get(), 0, sizeof(Vertex3D)),
              u"頂点バッファの設定に失敗しました。");
        check(device.setIndices(triangles.indexBuffer.get()), u"インデックスバッファの設定に失敗しました。");
        // The call counts triangles, not indices: 36 indices are 12 triangles. The vertex range is
        // the whole buffer, which holds since parse refuses any index at or above the vertex
        // count.
        check(
            device.drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, vertexCount_, 0, triangles.indexCount / 3),
            u"描画処理に失敗しました。");
    }
    leaveStates(manager);
}

// Runs even when every material was skipped, so later drawing finds the same states whether or not
// the model was in view.
void Model::leaveStates(GraphicManager& manager) {
    Device& device = *manager.device();
    manager.setNoTexture();
    Material neutral;
    neutral.diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
    setMaterial(device, neutral);
    setMaterialSources(device, D3DMCS_COLOR1, D3DMCS_COLOR2);
}

} // namespace vx::game

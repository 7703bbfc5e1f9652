#pragma once
// A static textured mesh read from a ".vxm1" model (ModelFile): one vertex buffer and, for every
// material with triangles, one 16-bit index buffer, all in the default pool. The geometry is kept
// nowhere else, so after a device reset the model reads its file again (openStream).
//
// A file that is not a well-formed model, or that has more materials than the caller gave
// textures, is fatal: name + " が壊れています".
#include "engine/core/AllocatorForSTL.h"
#include "engine/core/InStream.h"
#include "engine/core/SharedPtr.h"
#include "engine/core/WString.h"
#include "engine/game/DeviceLostListener.h"
#include "engine/game/ModelFile.h"
#include "engine/game/Texture.h"
#include "platform/gfx/Resources.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vx::game {

class GraphicManager;

class Model : public DeviceLostListener {
public:
    // Called by the 3D batch's drawModel once it has flushed, begun the scene and applied the 3D
    // states. Blending goes to mode 0; materials are drawn from the last to the first, each with
    // its own texture, material and index buffer; afterwards the stage has no texture, the
    // material is diffuse (1, 1, 1, 0) and nothing else, and vertex colours feed the lighting
    // again. Not while the device is lost.
    // With a clip matrix (projection x view x world), a material whose triangles lie wholly
    // outside its view volume is left out, as it covers no pixel; the states are the same.
    void draw(GraphicManager& manager, const glm::mat4* clip = nullptr);

    // Releases every buffer.
    void onLost() override;
    // Reads the file again and refills new buffers.
    void onReset() override;

    std::uint32_t vertexCount() const { return vertexCount_; }
    std::size_t materialCount() const { return materials_.size(); }
    // Indices drawn for a material (3 per triangle).
    std::uint32_t indexCount(std::size_t material) const { return triangles_[material].indexCount; }
    // The name a corrupt file is reported with.
    const WString& name() const { return name_; }

protected:
    // Reads the model from the stream. Entry i of the texture table belongs to material i; an
    // empty entry draws that material untextured. Made while the device is lost, the buffers wait
    // for the reset.
    Model(InStream& stream, const SharedPtr<Texture>* textures, std::size_t textureCount,
          const WString& name);
    // Destroyed through the exact type (the counted pointer's block knows it).
    ~Model() = default;

    // A new stream at the start of the model file.
    virtual std::unique_ptr<InStream> openStream() = 0;

private:
    struct Triangles {
        // None for a material without triangles.
        SharedPtr<platform::gfx::IndexBuffer> indexBuffer;
        std::uint32_t indexCount = 0;
        // The box around the vertices of these triangles.
        glm::vec3 low{0.0f};
        glm::vec3 high{0.0f};
    };

    // The file's layout over bytes, which receive the rest of the stream; fatal when malformed.
    ModelFile read(InStream& stream, std::vector<std::uint8_t>& bytes) const;
    [[noreturn]] void reportCorrupt() const;
    void createBuffers(const ModelFile& file);
    void measureBounds(const ModelFile& file, std::size_t material);
    void leaveStates(GraphicManager& manager);

    WString name_;
    SharedPtr<platform::gfx::VertexBuffer> vertexBuffer_;
    std::uint32_t vertexCount_ = 0;
    std::vector<Triangles, AllocatorForSTL<Triangles>> triangles_;
    std::vector<platform::gfx::Material, AllocatorForSTL<platform::gfx::Material>> materials_;
    std::vector<SharedPtr<Texture>, AllocatorForSTL<SharedPtr<Texture>>> textures_;
};

} // namespace vx::game

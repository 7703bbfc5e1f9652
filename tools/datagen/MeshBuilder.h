#pragma once
// Collects boxes and quads into a ".vxm1" model: one triangle list per material, unit face
// normals, white vertex colours, front faces wound clockwise as the camera sees them (the stages
// cull counter-clockwise faces), texture coordinates from world coordinates (one 256-px tile).
#include "tools/writers/VxmWriter.h"

namespace datagen {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

class MeshBuilder {
public:
    explicit MeshBuilder(std::vector<writers::VxmMaterial> materials);

    // A box with its top face in topMaterial and its front, back, left and right faces in
    // sideMaterial; its bottom is never seen and is left out.
    void box(float x0, float x1, float y0, float y1, float z0, float z1, int topMaterial, int sideMaterial);
    // A quad facing the camera (normal -z) at depth z.
    void wallQuad(float x0, float x1, float y0, float y1, float z, int material);

    std::size_t vertexCount() const { return model_.vertices.size(); }
    const writers::VxmModel& model() const { return model_; }

private:
    // Corners in order around the face; the winding is chosen from the normal.
    void quad(int material, const Vec3 (&corners)[4], const Vec3& normal);

    writers::VxmModel model_;
};

} // namespace datagen

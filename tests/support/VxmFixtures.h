#pragma once
// ".vxm1" models that several suites write.
#include "tools/writers/VxmWriter.h"

namespace vx::test {

// A unit quad of four vertices: material 0 draws both triangles, material 1 none, material 2 the
// first one again.
inline writers::VxmModel threeMaterialQuad() {
    writers::VxmModel model;
    model.vertices = {{0, 0, 0, 0, 0, -1, 0xFFFF0000, 0, 1},
                      {1, 0, 0, 0, 0, -1, 0xFF00FF00, 1, 1},
                      {0, 1, 0, 0, 0, -1, 0xFF0000FF, 0, 0},
                      {1, 1, 0, 0, 0, -1, 0xFFFFFFFF, 1, 0}};
    model.materials = {writers::VxmMaterial::matte(1.0f, 0.5f, 0.25f), writers::VxmMaterial::matte(0, 1, 0),
                       writers::VxmMaterial::matte(0.5f, 0.5f, 1.0f)};
    model.indices = {{0, 1, 2, 2, 1, 3}, {}, {0, 1, 2}};
    return model;
}

} // namespace vx::test

// The lost-device protocol on the GL backend, with a new GL context made by Reset as after a real
// context loss, and drawing from vertex and index buffers as models do.
#include "GLTestDevice.h"

#include <cstring>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace platform::gfx::testing {
namespace {

// Returns a copy, which gives the caller a variable of its own to pass to reset.
PresentParameters parametersOf(const Device& device) {
    return device.presentParameters();
}

TEST_F(GLDeviceTest, InjectedLossRecoversThroughStrictResetOnANewContext) {
    // Has to be set before the reset below, so that the later draw runs on a new context and not
    // on objects kept from the old one.
    target_.device->setRecreateContextOnReset(true);
    Texture* staging = nullptr;
    // System-memory resources outlive a Reset, so this texture can stay alive through it and
    // supply the texel afterwards.
    ASSERT_EQ(device().createTexture(1, 1, 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &staging),
              D3D_OK);
    Ref<Texture> stagingRef(staging);
    LockedRect locked;
    ASSERT_EQ(staging->lockRect(0, locked, D3DLOCK_DISCARD), D3D_OK);
    *static_cast<std::uint32_t*>(locked.bits) = 0xFF20C040u;
    ASSERT_EQ(staging->unlockRect(0), D3D_OK);
    // This texture is here to block the first reset; its content is never drawn.
    Ref<Texture> texture = makeTexture(device(), 1, 1, {0xFFFFFFFFu});
    // The device default is on, so turning lighting off makes the return to the default visible
    // after the reset.
    device().setRenderState(D3DRS_LIGHTING, 0);

    // The count is how many cooperative-level tests still report a lost device: two return
    // D3DERR_DEVICELOST and the third D3DERR_DEVICENOTRESET. The present in between does not use
    // one up.
    device().injectLoss(2);
    EXPECT_EQ(device().present(), D3DERR_DEVICELOST);
    EXPECT_EQ(device().testCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device().testCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device().testCooperativeLevel(), D3DERR_DEVICENOTRESET);
    PresentParameters parameters = parametersOf(device());
    EXPECT_EQ(device().reset(parameters), D3DERR_INVALIDCALL) << "a default-pool texture is still alive";
    // Dropping the reference removes the obstacle, and the same parameters are then accepted.
    texture.reset();
    ASSERT_EQ(device().reset(parameters), D3D_OK);
    EXPECT_EQ(device().testCooperativeLevel(), D3D_OK);

    std::uint32_t lighting = 0;
    device().getRenderState(D3DRS_LIGHTING, lighting);
    EXPECT_EQ(lighting, 1u) << "Reset restores the device defaults";

    // The system-memory texture survived and fills a texture of the new context.
    Texture* fresh = nullptr;
    ASSERT_EQ(device().createTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &fresh), D3D_OK);
    texture = Ref<Texture>(fresh);
    // UpdateTexture copies from system memory to the default pool, so the two textures need these
    // pools and the same format.
    ASSERT_EQ(device().updateTexture(staging, fresh), D3D_OK);
    begin2D();
    modulate(fresh);
    draw(quad2D(0, 0, 4, 4, 0xFFFFFFFF));
    end();
    // White vertices modulated by the texel leave it unchanged, so the exact value written before
    // the loss is expected.
    EXPECT_EQ(pixel(2, 2), 0xFF20C040u);
    EXPECT_EQ(device().present(), D3D_OK);
}

TEST_F(GLDeviceTest, DrawsIndexedTrianglesFromBuffersWithMaterialColour) {
    const Vertex3D vertices[] = {
        {9, 9, 9, 0, 0, -1, 0xFFFFFFFF, 0, 0}, // skipped by the base vertex
        {-2, -2, 0, 0, 0, -1, 0xFFFFFFFF, 0, 0}, {-2, 2, 0, 0, 0, -1, 0xFFFFFFFF, 0, 0},
        {2, 2, 0, 0, 0, -1, 0xFFFFFFFF, 0, 0},   {2, -2, 0, 0, 0, -1, 0xFFFFFFFF, 0, 0},
    };
    // Relative to the base vertex: with base 1, index 0 fetches vertices[1] and index 3 fetches
    // vertices[4]. If the base were ignored, the far-off first vertex would distort the square.
    const std::uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    VertexBuffer* vb = nullptr;
    IndexBuffer* ib = nullptr;
    ASSERT_EQ(device().createVertexBuffer(sizeof vertices, 0, kFvf3D, D3DPOOL_DEFAULT, &vb), D3D_OK);
    ASSERT_EQ(device().createIndexBuffer(sizeof indices, 0, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &ib), D3D_OK);
    Ref<VertexBuffer> vbRef(vb);
    Ref<IndexBuffer> ibRef(ib);
    void* data = nullptr;
    // A size of 0 locks the whole buffer.
    ASSERT_EQ(vb->lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, vertices, sizeof vertices);
    ASSERT_EQ(vb->unlock(), D3D_OK);
    ASSERT_EQ(ib->lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, indices, sizeof indices);
    ASSERT_EQ(ib->unlock(), D3D_OK);

    ASSERT_EQ(device().clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device().beginScene(), D3D_OK);
    device().setFVF(kFvf3D);
    device().setRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // The square lies 10 units from the eye, where the view reaches 10 * tan(pi / 8), about 4.14,
    // to each side. Its half width of 2 covers about 0.48 of that, so the centre is drawn and the
    // corner pixel stays black.
    device().setTransform(D3DTS_VIEW, glm::lookAtLH(glm::vec3(0, 0, -10), glm::vec3(0), glm::vec3(0, 1, 0)));
    device().setTransform(D3DTS_PROJECTION, glm::perspectiveLH_ZO(3.14159265f / 4.0f, 1.0f, 1.0f, 100.0f));
    // The vertices are white, so taking diffuse from the material is what makes its colour show.
    // Zero ambient leaves the directional light as the one contribution.
    device().setRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
    device().setRenderState(D3DRS_AMBIENT, 0);
    Material material;
    material.diffuse = {0.5f, 0.25f, 1.0f, 1.0f};
    device().setMaterial(material);
    Light light;
    light.type = D3DLIGHT_DIRECTIONAL;
    light.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    // Directly against the normals, so the diffuse factor is 1 and the material colour arrives
    // unscaled.
    light.direction = {0.0f, 0.0f, 1.0f};
    device().setLight(0, light);
    device().lightEnable(0, true);
    device().setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device().setTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    ASSERT_EQ(device().setStreamSource(0, vb, 0, sizeof(Vertex3D)), D3D_OK);
    ASSERT_EQ(device().setIndices(ib), D3D_OK);
    // Base vertex 1, lowest index 0, 4 vertices, start index 0, 2 triangles.
    ASSERT_EQ(device().drawIndexedPrimitive(D3DPT_TRIANGLELIST, 1, 0, 4, 0, 2), D3D_OK);
    end();
    // 0.5 * 255 is 127.5, which may round to 0x7F or 0x80, hence the tolerant comparison.
    EXPECT_TRUE(nearColour(pixel(32, 32), 0xFF8040FF));
    EXPECT_EQ(pixel(2, 2), 0xFF000000u);
}

} // namespace
} // namespace platform::gfx::testing

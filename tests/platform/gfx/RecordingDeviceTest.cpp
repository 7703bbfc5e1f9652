// The device contract shared by both backends, checked on the recording backend: strict Reset,
// defaults after Reset, the lost-device state machine, scene rules, scripted results, call trace.
#include "ScopedForeground.h"
#include "platform/gfx/test/RecordingDirect3D.h"

#include <cstring>
#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace platform::gfx {
namespace {

using testing::ScopedForeground;

// Holds a recording device behind two views: device() is the plain contract that a backend offers,
// recorder() adds the scripts, the bound state and the call list. The tests act through the first
// and look behind it through the second.
class RecordingDeviceTest : public ::testing::Test {
protected:
    // SetUp calls this with the defaults. A test may call it again for other caps or a full-screen
    // window, and the new window and device then replace the held ones.
    void create(bool windowed = true, const Caps& caps = Caps{}) {
        // The caps are set before createDevice so that the new device starts with them.
        direct3D_->caps = caps;
        Window* window = nullptr;
        ASSERT_EQ(direct3D_->createWindow(
                      WindowDesc{u"test", 800, 600, windowed, {800, 600, 60, D3DFMT_X8R8G8B8}}, &window),
                  D3D_OK);
        window_ = Ref<Window>(window);
        parameters_.backBufferWidth = 800;
        parameters_.backBufferHeight = 600;
        parameters_.backBufferFormat = D3DFMT_X8R8G8B8;
        parameters_.windowed = windowed;
        parameters_.enableAutoDepthStencil = true;
        parameters_.autoDepthStencilFormat = D3DFMT_D16;
        Device* device = nullptr;
        ASSERT_EQ(direct3D_->createDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                          parameters_, &device),
                  D3D_OK);
        device_ = Ref<Device>(device);
    }
    void SetUp() override { create(); }

    RecordingDevice& recorder() { return *direct3D_->device(); }
    TestWindow& window() { return *direct3D_->window(); }
    Device& device() { return *device_; }
    // Resets with the stored parameters, so a test changes parameters_ first when it wants another
    // size.
    HResult reset() { return device().reset(parameters_); }

    // Members are destroyed in reverse order, so the device goes before its window, and both go
    // before the Direct3D object that made them.
    Ref<RecordingDirect3D> direct3D_{new RecordingDirect3D()};
    Ref<Window> window_;
    Ref<Device> device_;
    PresentParameters parameters_;
};

// ---- strict Reset -------------------------------------------------------------------------------------

struct LiveResource {
    // One kind of resource for the strict Reset test. The maker returns the common base, so
    // textures and buffers can be held and released by the same test body.
    const char* name;
    Ref<RefCounted> (*make)(Device&);
    bool blocksReset;
};

// The result is not checked here: a failed creation leaves the pointer null, and the test's
// ASSERT_TRUE on the resource reports it.
Ref<RefCounted> defaultTexture(Device& device) {
    Texture* texture = nullptr;
    device.createTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture);
    return Ref<RefCounted>(texture);
}
// The one maker that uses system memory. Such a texture outlives a reset and must not block it.
Ref<RefCounted> systemTexture(Device& device) {
    Texture* texture = nullptr;
    device.createTexture(4, 4, 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &texture);
    return Ref<RefCounted>(texture);
}
Ref<RefCounted> defaultVertexBuffer(Device& device) {
    VertexBuffer* buffer = nullptr;
    // Room for three vertices of format 0x152, which take 36 bytes each.
    device.createVertexBuffer(36 * 3, 0, 0x152, D3DPOOL_DEFAULT, &buffer);
    return Ref<RefCounted>(buffer);
}
Ref<RefCounted> defaultIndexBuffer(Device& device) {
    IndexBuffer* buffer = nullptr;
    // Six bytes hold three 16-bit indices, enough for one triangle.
    device.createIndexBuffer(6, 0, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &buffer);
    return Ref<RefCounted>(buffer);
}

class StrictResetTest : public RecordingDeviceTest, public ::testing::WithParamInterface<LiveResource> {};

TEST_P(StrictResetTest, FailsWhileADefaultPoolResourceLives) {
    Ref<RefCounted> resource = GetParam().make(device());
    ASSERT_TRUE(resource);
    // A refused reset must leave the device usable, so the second call, after the release,
    // succeeds without any recovery in between.
    EXPECT_EQ(reset(), GetParam().blocksReset ? D3DERR_INVALIDCALL : D3D_OK);
    resource.reset();
    EXPECT_EQ(reset(), D3D_OK);
    EXPECT_EQ(device().testCooperativeLevel(), D3D_OK);
}

INSTANTIATE_TEST_SUITE_P(Resources, StrictResetTest,
                         ::testing::Values(LiveResource{"DefaultTexture", defaultTexture, true},
                                           LiveResource{"VertexBuffer", defaultVertexBuffer, true},
                                           LiveResource{"IndexBuffer", defaultIndexBuffer, true},
                                           LiveResource{"SystemMemoryTexture", systemTexture, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordingDeviceTest, ReleasedResourceLeavesItsBindingsAndNoLongerBlocksReset) {
    // A bare pointer is used because the test gives up the creation reference by hand, at a chosen
    // moment.
    Texture* texture = nullptr;
    ASSERT_EQ(device().createTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture), D3D_OK);
    ASSERT_EQ(device().setTexture(0, texture), D3D_OK);
    EXPECT_EQ(recorder().state().textures[0], texture);
    texture->release();
    // The binding does not keep the texture alive: when the last reference goes, the slot is
    // emptied. Otherwise it would hold a dangling pointer, or the reset below would be refused.
    // The texture itself must not be touched from here on.
    EXPECT_EQ(recorder().state().textures[0], nullptr);
    EXPECT_EQ(reset(), D3D_OK);
}

TEST_F(RecordingDeviceTest, ResetRestoresDeviceDefaultsAndWholeViewport) {
    // These values differ from the defaults expected below, so a reset that left one of them alone
    // would be noticed.
    device().setRenderState(D3DRS_LIGHTING, 0);
    device().setRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device().setRenderState(D3DRS_ALPHATESTENABLE, 1);
    // Render states are 32-bit integers, so a fog distance travels as the bit pattern of its
    // float.
    device().setRenderState(D3DRS_FOGEND, floatBits(4000.0f));
    device().setSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_BORDER);
    device().setSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device().setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device().setTransform(D3DTS_WORLD, glm::translate(glm::mat4(1.0f), glm::vec3(1.0f, 2.0f, 3.0f)));
    device().setViewport(Viewport{10, 20, 100, 50, 0.0f, 1.0f});
    device().setFVF(0x144);
    device().lightEnable(3, true);

    // The size changes too, so the viewport check can tell the new 640 x 480 from both the 800 x
    // 600 of the first device and the small viewport set above.
    parameters_.backBufferWidth = 640;
    parameters_.backBufferHeight = 480;
    ASSERT_EQ(reset(), D3D_OK);

    const auto renderState = [&](RenderState state) {
        std::uint32_t value = 0;
        EXPECT_EQ(device().getRenderState(state, value), D3D_OK);
        return value;
    };
    EXPECT_EQ(renderState(D3DRS_LIGHTING), 1u);
    EXPECT_EQ(renderState(D3DRS_CULLMODE), std::uint32_t{D3DCULL_CCW});
    EXPECT_EQ(renderState(D3DRS_ALPHATESTENABLE), 0u);
    EXPECT_EQ(renderState(D3DRS_FOGEND), floatBits(1.0f));
    // This state was not changed above. It is on by default here because the device has an
    // automatic depth buffer.
    EXPECT_EQ(renderState(D3DRS_ZENABLE), D3DZB_TRUE);
    std::uint32_t value = 0;
    device().getSamplerState(0, D3DSAMP_ADDRESSU, value);
    EXPECT_EQ(value, std::uint32_t{D3DTADDRESS_WRAP});
    device().getSamplerState(0, D3DSAMP_MAGFILTER, value);
    EXPECT_EQ(value, std::uint32_t{D3DTEXF_POINT});
    device().getTextureStageState(0, D3DTSS_COLOROP, value);
    EXPECT_EQ(value, std::uint32_t{D3DTOP_MODULATE});
    // Starts as a zero matrix, so a getTransform that wrote nothing would not pass for identity.
    glm::mat4 world{0.0f};
    device().getTransform(D3DTS_WORLD, world);
    EXPECT_EQ(world, glm::mat4(1.0f));
    Viewport viewport;
    device().getViewport(viewport);
    EXPECT_EQ(viewport.x, 0u);
    EXPECT_EQ(viewport.y, 0u);
    EXPECT_EQ(viewport.width, 640u);
    EXPECT_EQ(viewport.height, 480u);
    // The vertex format and the enabled lights are read from the recorder's own state instead of
    // through the device interface.
    EXPECT_EQ(recorder().state().fvf, 0u);
    EXPECT_TRUE(recorder().state().enabledLights.empty());
    EXPECT_EQ(device().presentParameters().backBufferWidth, 640u);
}

// ---- lost-device state machine -------------------------------------------------------------------------

TEST_F(RecordingDeviceTest, InjectedLossLastsTheGivenPassesThenWaitsForReset) {
    // Only testCooperativeLevel uses up the two passes. The failing present and the failing reset
    // in between leave the count alone, so the second query still says lost and the third says the
    // device waits for a reset.
    device().injectLoss(2);
    EXPECT_EQ(device().present(), D3DERR_DEVICELOST);
    EXPECT_EQ(device().testCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(reset(), D3DERR_DEVICELOST) << "the cause still persists";
    EXPECT_EQ(device().testCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device().testCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device().present(), D3DERR_DEVICELOST) << "presents fail until the reset";
    // Drawing is accepted and does nothing while lost.
    ASSERT_EQ(device().beginScene(), D3D_OK);
    // Three vertices of 7 floats, matching format 0x144 and the stride of 28 bytes.
    const float vertices[7 * 3] = {};
    device().setFVF(0x144);
    EXPECT_EQ(device().drawPrimitiveUP(D3DPT_TRIANGLELIST, 1, vertices, 28), D3D_OK);
    ASSERT_EQ(device().endScene(), D3D_OK);
    // The scene drawn while lost has not moved the device on: it still waits for its reset.
    EXPECT_EQ(device().testCooperativeLevel(), D3DERR_DEVICENOTRESET);
    ASSERT_EQ(reset(), D3D_OK);
    EXPECT_EQ(device().testCooperativeLevel(), D3D_OK);
    EXPECT_EQ(device().present(), D3D_OK);
}

// The flags describe the window when present is called, and the last one says whether the device
// is then lost.
struct FocusCase {
    const char* name;
    bool windowed;
    bool forceForeground;
    bool unfocused;
    bool minimised;
    bool lost;
};

class FocusLossTest : public RecordingDeviceTest, public ::testing::WithParamInterface<FocusCase> {
protected:
    // Leaves out the base's create, because the device must be made inside the test, with the
    // case's window mode and after the foreground setting is in force.
    void SetUp() override {}
};

// Full screen loses the device on focus loss or minimising, as exclusive mode did.
TEST_P(FocusLossTest, FullScreenLosesTheDeviceWithoutFocus) {
    const FocusCase& c = GetParam();
    // Declared before create and kept to the end of the test, so the setting covers creation, loss
    // and recovery.
    const ScopedForeground foreground(c.forceForeground);
    create(c.windowed);
    window().setFocus(!c.unfocused);
    window().setMinimised(c.minimised);
    // Cases without a loss end here; the rest go through the full recovery.
    if (!c.lost) {
        EXPECT_EQ(device().present(), D3D_OK);
        return;
    }
    EXPECT_EQ(device().present(), D3DERR_DEVICELOST);
    EXPECT_EQ(device().testCooperativeLevel(), D3DERR_DEVICELOST);
    // A reset can't succeed while the window is still unfocused or minimised.
    EXPECT_EQ(reset(), D3DERR_DEVICELOST);
    // Both causes are lifted, whichever one the case used. The next query then goes straight to
    // waiting for a reset, as no number of passes was given.
    window().setFocus(true);
    window().setMinimised(false);
    EXPECT_EQ(device().testCooperativeLevel(), D3DERR_DEVICENOTRESET);
    ASSERT_EQ(reset(), D3D_OK);
    EXPECT_EQ(device().present(), D3D_OK);
}

// The flags stand in the order windowed, forced foreground, unfocused, minimised, lost. A windowed
// device survives both causes at once, while forcing the foreground covers lost focus but not
// minimising.
INSTANTIATE_TEST_SUITE_P(Windows, FocusLossTest,
                         ::testing::Values(FocusCase{"FullScreenUnfocused", false, false, true, false, true},
                                           FocusCase{"FullScreenMinimised", false, false, false, true, true},
                                           FocusCase{"FullScreenFocused", false, false, false, false, false},
                                           FocusCase{"WindowedUnfocused", true, false, true, true, false},
                                           FocusCase{"ForcedForeground", false, true, true, false, false},
                                           FocusCase{"ForcedForegroundMinimised", false, true, false, true,
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- scripted results and caps -------------------------------------------------------------------------

TEST_F(RecordingDeviceTest, ScriptedResultsAnswerInPlaceOfTheDevice) {
    // Each operation has its own queue of results, taken in order by its calls. When a queue is
    // empty the device answers by itself again.
    recorder().script(DeviceOp::Present, {D3DERR_DEVICELOST});
    recorder().script(DeviceOp::TestCooperativeLevel, {D3DERR_DEVICELOST, D3DERR_DEVICELOST});
    recorder().script(DeviceOp::Reset, {D3DERR_DRIVERINTERNALERROR});
    recorder().script(DeviceOp::BeginScene, {D3DERR_INVALIDCALL});
    EXPECT_EQ(device().present(), D3DERR_DEVICELOST);
    EXPECT_EQ(device().testCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device().testCooperativeLevel(), D3DERR_DEVICELOST);
    // The device's own answer is not D3D_OK, so the scripted losses have also changed its state:
    // it now needs a reset, as after a real loss.
    EXPECT_EQ(device().testCooperativeLevel(), D3DERR_DEVICENOTRESET) << "the script is used up";
    // The scripted failure replaces one reset and leaves the device waiting, so the following call
    // can do the real one.
    EXPECT_EQ(reset(), D3DERR_DRIVERINTERNALERROR);
    EXPECT_EQ(reset(), D3D_OK);
    EXPECT_EQ(device().beginScene(), D3DERR_INVALIDCALL);
    // Succeeds only because the scripted failure opened no scene; a second beginScene inside an
    // open one is refused.
    EXPECT_EQ(device().beginScene(), D3D_OK);
}

TEST_F(RecordingDeviceTest, ScriptedCapsRuleTextureSizes) {
    Caps caps;
    caps.textureCaps = D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_SQUAREONLY;
    caps.alphaCmpCaps = D3DPCMPCAPS_ALL & ~D3DPCMPCAPS_GREATEREQUAL;
    // SetUp has already made a device with the default caps, so a second one is created with
    // these.
    create(true, caps);
    Caps reported;
    ASSERT_EQ(device().getDeviceCaps(reported), D3D_OK);
    EXPECT_EQ(reported.textureCaps, caps.textureCaps);
    EXPECT_EQ(reported.alphaCmpCaps & D3DPCMPCAPS_GREATEREQUAL, 0u);
    // Tries one size and returns the result. The texture, if there is one, is released when the
    // lambda returns, so the attempts leave nothing alive.
    const auto make = [&](std::uint32_t width, std::uint32_t height) {
        Texture* texture = nullptr;
        const HResult result =
            device().createTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture);
        Ref<Texture> release(texture);
        return result;
    };
    // 100 x 60 breaks the power-of-two rule, 128 x 64 keeps it but is not square, and 128 x 128
    // satisfies both.
    EXPECT_EQ(make(100, 60), D3DERR_INVALIDCALL);
    EXPECT_EQ(make(128, 64), D3DERR_INVALIDCALL);
    EXPECT_EQ(make(128, 128), D3D_OK);
}

// ---- scene rules and checks ------------------------------------------------------------------------------

TEST_F(RecordingDeviceTest, DrawingNeedsAScene) {
    const float vertices[7 * 3] = {};
    device().setFVF(0x144);
    // The vertices and the format are valid, so the missing scene is the only reason for the
    // refusal. The same call succeeds once the scene is open.
    EXPECT_EQ(device().drawPrimitiveUP(D3DPT_TRIANGLELIST, 1, vertices, 28), D3DERR_INVALIDCALL);
    EXPECT_EQ(device().endScene(), D3DERR_INVALIDCALL);
    ASSERT_EQ(device().beginScene(), D3D_OK);
    // Scenes do not nest, and the refused call leaves the first one open for the draws that
    // follow.
    EXPECT_EQ(device().beginScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(device().drawPrimitiveUP(D3DPT_TRIANGLELIST, 1, vertices, 28), D3D_OK);
    // Format 0x144 needs 28 bytes: four position floats, a colour and two texture coordinates. A
    // stride of 20 can't hold them.
    EXPECT_EQ(device().drawPrimitiveUP(D3DPT_TRIANGLELIST, 1, vertices, 20), D3DERR_INVALIDCALL) << "stride";
    // Present and reset are refused between beginScene and endScene, but a clear is allowed there.
    EXPECT_EQ(device().present(), D3DERR_INVALIDCALL);
    EXPECT_EQ(reset(), D3DERR_INVALIDCALL);
    EXPECT_EQ(device().clear(D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device().endScene(), D3D_OK);
    EXPECT_EQ(device().present(), D3D_OK);
}

TEST_F(RecordingDeviceTest, IndexedDrawingChecksItsIndices) {
    VertexBuffer* vb = nullptr;
    IndexBuffer* ib = nullptr;
    // Four vertices, numbered 0 to 3, and below it 12 bytes for six 16-bit indices.
    ASSERT_EQ(device().createVertexBuffer(36 * 4, 0, 0x152, D3DPOOL_DEFAULT, &vb), D3D_OK);
    ASSERT_EQ(device().createIndexBuffer(12, 0, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &ib), D3D_OK);
    Ref<VertexBuffer> vbRef(vb);
    Ref<IndexBuffer> ibRef(ib);
    void* data = nullptr;
    ASSERT_EQ(ib->lock(0, 0, &data, 0), D3D_OK);
    // The refused second lock leaves the first in place, so the copy and the unlock below still
    // work on it.
    EXPECT_EQ(ib->lock(0, 0, &data, 0), D3DERR_INVALIDCALL) << "locked twice";
    // The first triangle stays within the four vertices. The second ends with index 4, one past
    // the last, so drawing one or two triangles separates the good case from the bad.
    const std::uint16_t indices[6] = {0, 1, 2, 0, 2, 4};
    std::memcpy(data, indices, sizeof indices);
    ASSERT_EQ(ib->unlock(), D3D_OK);
    EXPECT_EQ(ib->unlock(), D3DERR_INVALIDCALL);
    // Eight bytes from offset 8 would end at 16, beyond the 12 the buffer has.
    EXPECT_EQ(ib->lock(8, 8, &data, 0), D3DERR_INVALIDCALL) << "beyond the end";

    ASSERT_EQ(device().beginScene(), D3D_OK);
    device().setFVF(0x152);
    EXPECT_EQ(device().drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 1), D3DERR_INVALIDCALL)
        << "no buffers";
    device().setStreamSource(0, vb, 0, 36);
    device().setIndices(ib);
    EXPECT_EQ(device().drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 1), D3D_OK);
    EXPECT_EQ(device().drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3DERR_INVALIDCALL)
        << "index 4";
    // The indices 0, 1, 2 would still fit when moved by one. The declared range of four vertices
    // does not: from base 1 it reaches vertex 4.
    EXPECT_EQ(device().drawIndexedPrimitive(D3DPT_TRIANGLELIST, 1, 0, 4, 0, 1), D3DERR_INVALIDCALL) << "base";
    // Two triangles starting at index 2 need indices 2 to 7, and the buffer ends at 5.
    EXPECT_EQ(device().drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 2, 2), D3DERR_INVALIDCALL)
        << "count";
    // Drawing from user memory leaves no stream source behind.
    const float vertices[9 * 3] = {};
    // Uses 36-byte vertices to match the format still set. The indexed call after it is the one
    // that worked above, and it now fails because the stream source is gone.
    EXPECT_EQ(device().drawPrimitiveUP(D3DPT_TRIANGLELIST, 1, vertices, 36), D3D_OK);
    EXPECT_EQ(device().drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 1), D3DERR_INVALIDCALL);
    ASSERT_EQ(device().endScene(), D3D_OK);
}

TEST_F(RecordingDeviceTest, TexturesLockOnlyInSystemMemoryAndUpdateOnlyIntoTheDefaultPool) {
    Texture* staging = nullptr;
    Texture* texture = nullptr;
    Texture* other = nullptr;
    ASSERT_EQ(device().createTexture(8, 4, 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &staging),
              D3D_OK);
    ASSERT_EQ(device().createTexture(8, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture), D3D_OK);
    // Has the same 32 texels as the source but with the sides swapped, so a check of the total
    // size alone would let the update through.
    ASSERT_EQ(device().createTexture(4, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &other), D3D_OK);
    Ref<Texture> refs[] = {Ref<Texture>(staging), Ref<Texture>(texture), Ref<Texture>(other)};
    LockedRect locked;
    // Default-pool textures can't be locked, which is why their contents have to come through a
    // system-memory texture and updateTexture.
    EXPECT_EQ(texture->lockRect(0, locked, 0), D3DERR_INVALIDCALL);
    ASSERT_EQ(staging->lockRect(0, locked, D3DLOCK_DISCARD), D3D_OK);
    // Eight texels of four bytes, with no padding at the end of the row.
    EXPECT_EQ(locked.pitch, 32);
    EXPECT_EQ(device().updateTexture(staging, texture), D3DERR_INVALIDCALL) << "still locked";
    ASSERT_EQ(staging->unlockRect(0), D3D_OK);
    EXPECT_EQ(device().updateTexture(staging, texture), D3D_OK);
    EXPECT_EQ(device().updateTexture(staging, other), D3DERR_INVALIDCALL) << "size";
    // The reverse copy, from the default pool into system memory, is refused although the sizes
    // match.
    EXPECT_EQ(device().updateTexture(texture, staging), D3DERR_INVALIDCALL) << "pools";
    EXPECT_EQ(device().setTexture(0, staging), D3DERR_INVALIDCALL) << "system memory cannot be drawn";
}

// ---- call trace ----------------------------------------------------------------------------------------

TEST_F(RecordingDeviceTest, RecordsTheCallStreamWithNames) {
    // Drops what was recorded before this point, so the list starts with the texture creation and
    // the positions 9 and 10 used below are right.
    recorder().clearCalls();
    Texture* texture = nullptr;
    device().createTexture(16, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture);
    Ref<Texture> textureRef(texture);
    device().clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device().beginScene();
    device().setSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_BORDER);
    device().setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    // This state holds a float and the next one a colour. The trace is expected to write them as
    // 800 and 0x404040, not as the raw integer of the first.
    device().setRenderState(D3DRS_FOGSTART, floatBits(800.0f));
    device().setRenderState(D3DRS_AMBIENT, 0x00404040);
    device().setFVF(0x144);
    device().setTexture(0, texture);
    const float quad[7 * 4] = {};
    device().drawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, 28);
    device().setTransform(D3DTS_VIEW, glm::mat4(1.0f));
    device().endScene();
    device().present();
    // States appear by name and their values mostly as plain numbers: 21 is D3DFMT_A8R8G8B8 and 5
    // is D3DPT_TRIANGLESTRIP. A texture is written as its id, which the test has to ask for, since
    // an address would differ between runs.
    const std::vector<std::string> expected = {
        "CreateTexture(16, 8, 1, 0, 21, 0)",
        "Clear(3, 0xFF000000, 1, 0)",
        "BeginScene()",
        "SetSamplerState(0, ADDRESSU, 4)",
        "SetTextureStageState(0, COLOROP, 4)",
        "SetRenderState(FOGSTART, 800)",
        "SetRenderState(AMBIENT, 0x404040)",
        "SetFVF(0x144)",
        "SetTexture(0, " + std::to_string(texture->id()) + ")",
        "DrawPrimitiveUP(5, 2, 28)",
        "SetTransform(VIEW)",
        "EndScene()",
        "Present()",
    };
    EXPECT_EQ(recorder().callTexts(), expected);
    // A strip of two triangles uses four vertices, so 112 bytes are copied out of the caller's
    // array at the time of the call.
    EXPECT_EQ(recorder().calls()[9].data.size(), 4u * 28u) << "the vertices are kept";
    EXPECT_EQ(recorder().calls()[10].data.size(), 64u) << "the matrix is kept";
}

TEST_F(RecordingDeviceTest, DisplayModesAndDesktopComeFromTheScript) {
    // The lists are changed on the existing Direct3D object and take effect without a new window
    // or device.
    direct3D_->modes = {{1024, 768, 60, D3DFMT_X8R8G8B8}, {800, 600, 75, D3DFMT_X8R8G8B8}};
    direct3D_->desktop = {1920, 1080, 0, D3DFMT_X8R8G8B8};
    ASSERT_EQ(direct3D_->getAdapterModeCount(0, D3DFMT_X8R8G8B8), 2u);
    // Modes are counted per format, and neither of the two above has this one.
    EXPECT_EQ(direct3D_->getAdapterModeCount(0, D3DFMT_A8R8G8B8), 0u);
    DisplayMode mode;
    // Indices start at 0, so 1 is the second mode, the one with 75 Hz, and 2 is already past the
    // end.
    ASSERT_EQ(direct3D_->enumAdapterModes(0, D3DFMT_X8R8G8B8, 1, mode), D3D_OK);
    EXPECT_EQ(mode.refreshRate, 75u);
    EXPECT_EQ(direct3D_->enumAdapterModes(0, D3DFMT_X8R8G8B8, 2, mode), D3DERR_INVALIDCALL);
    ASSERT_EQ(direct3D_->getAdapterDisplayMode(0, mode), D3D_OK);
    EXPECT_EQ(mode.width, 1920u);
    // The desktop's refresh rate of 0 is passed on as it was given, not replaced by a default.
    EXPECT_EQ(mode.refreshRate, 0u);
}

} // namespace
} // namespace platform::gfx

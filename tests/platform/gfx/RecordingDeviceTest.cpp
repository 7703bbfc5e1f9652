#include "platform/gfx/test/RecordingDirect3D.h"

#include <gtest/gtest.h>

namespace platform::gfx {
namespace {

TEST(RecordingDeviceTest, Smoke) {
    Ref<RecordingDirect3D> d3d(new RecordingDirect3D());
    Window* window = nullptr;
    ASSERT_EQ(d3d->createWindow(WindowDesc{u"x", 800, 600, true, {}}, &window), D3D_OK);
    Ref<Window> windowRef(window);
    PresentParameters parameters;
    parameters.backBufferWidth = 800;
    parameters.backBufferHeight = 600;
    Device* device = nullptr;
    ASSERT_EQ(d3d->createDevice(0, D3DDEVTYPE_HAL, window, 0, parameters, &device), D3D_OK);
    Ref<Device> deviceRef(device);
    EXPECT_EQ(device->setRenderState(D3DRS_LIGHTING, 0), D3D_OK);
    EXPECT_EQ(d3d->device()->callTexts().back(), "SetRenderState(LIGHTING, 0)");
}

} // namespace
} // namespace platform::gfx

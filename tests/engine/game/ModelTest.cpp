// Models: the ".vxm1" layout and the checks that keep a corrupt file from reaching the device, the
// buffers a model fills, its draw order and the states it leaves, and the re-read after a reset.
#include "engine/game/Model.h"
#include "engine/core/ArcInStream.h"
#include "engine/core/ArchiveTable.h"
#include "engine/core/MakeShared.h"
#include "engine/game/FileModel.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Light.h"
#include "engine/game/ModelFile.h"
#include "engine/game/Panel.h"
#include "engine/game/Vertex3D.h"
#include "engine/game/Window.h"
#include "tests/support/ArchiveInWorkingDir.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/PatchBytes.h"
#include "tests/support/ThrowingErrorHandler.h"
#include "tests/support/VxmFixtures.h"
#include "tests/support/engine/FilledTexture.h"
#include "tests/support/engine/MainLoopHarness.h"
#include "tools/writers/VxmWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace platform::gfx;
using vx::SharedPtr;
using vx::game::GraphicManager;
using vx::game::ModelFile;
using vx::test::Bytes;
using vx::test::putU32;
using vx::test::threeMaterialQuad;
using Texts = std::vector<std::string>;

// ---- fixtures

// Offsets in the file of threeMaterialQuad().
constexpr std::size_t materialCountAt = 4 + 36 * 4;
// The file holds a vertex count, the vertices, a material count, the materials, then for each
// material a triangle count followed at once by its indices. With 4 vertices of 36 bytes and 3
// materials of 68 bytes, the material count is at 148, this first triangle count at 148 + 4 + 204
// = 356 and the first index at 360. The offsets hold for this fixture only and move if its vertex
// or material count changes.
constexpr std::size_t firstTriangleCountAt = materialCountAt + 4 + 68 * 3;
constexpr std::size_t firstIndexAt = firstTriangleCountAt + 4;

Bytes bytesOf(std::span<const std::uint8_t> span) {
    return Bytes(span.begin(), span.end());
}

SharedPtr<vx::game::Texture> solidTexture(std::uint32_t argb) {
    return vx::makeShared<vx::test::FilledTexture>(1, 1, argb);
}

// A model over an entry of a test archive that counts how often it opens its file again.
class ArchiveModel final : public vx::game::Model {
public:
    // The stream is a temporary that lives until the base constructor returns, so the first load
    // is read completely in there. It does not go through openStream, which is why the counter
    // still stands at 0 after construction. The table is kept by reference and has to outlive the
    // model.
    ArchiveModel(const vx::ArchiveTable& table, const vx::WString& name,
                 const std::vector<SharedPtr<vx::game::Texture>>& textures)
        : Model(*std::make_unique<vx::ArcInStream>(table, name), textures.data(), textures.size(), name),
          reopenedName(name), table_(table) {}
    ~ArchiveModel() = default;

    int opens = 0;
    // What a reset reads.
    vx::WString reopenedName;

protected:
    // Opens reopenedName and not the name given to the base. A test can so put another file under
    // a living model while error messages still carry the original name.
    std::unique_ptr<vx::InStream> openStream() override {
        ++opens;
        return std::make_unique<vx::ArcInStream>(table_, reopenedName);
    }

private:
    const vx::ArchiveTable& table_;
};

vx::WString wide(const char16_t* text) {
    return vx::WString(text);
}

// The calls since the last take.
Texts take(RecordingDevice& device) {
    Texts texts = device.callTexts();
    device.clearCalls();
    return texts;
}

// The bytes each Unlock passed on, in order.
std::vector<Bytes> uploads(const RecordingDevice& device) {
    std::vector<Bytes> result;
    for (const RecordedCall& call : device.calls()) {
        if (call.op == DeviceOp::Unlock) {
            // The bytes are copied, so a list taken before clearCalls can still be compared with
            // the uploads of a later reset.
            result.push_back(call.data);
        }
    }
    return result;
}

// The pointers refer to the device's own record of calls. Read what is needed from them before
// clearCalls.
std::vector<const RecordedCall*> callsOf(const RecordingDevice& device, DeviceOp op) {
    std::vector<const RecordedCall*> result;
    for (const RecordedCall& call : device.calls()) {
        if (call.op == op) {
            result.push_back(&call);
        }
    }
    return result;
}

// The text of a recorded SetMaterial shows no values, so tests that must know which material was
// sent rebuild it from the raw bytes kept with the call.
Material materialOf(const RecordedCall& call) {
    Material material;
    EXPECT_EQ(call.data.size(), sizeof material);
    std::memcpy(&material, call.data.data(), sizeof material);
    return material;
}

// A fresh process with a recording device, a test archive holding the entries and the graphics
// manager ready to draw 3D (scene begun, 3D vertex format).
struct ModelWorld {
    RecordingDevice& device;
    const vx::ArchiveTable& table;
    GraphicManager& graphics;

    // The record is cleared last, so that what a test reads afterwards comes from the model's draw
    // and not from beginning the scene or setting the vertex format.
    void prepareDraw() {
        graphics.beginScene();
        device.setFVF(vx::game::Vertex3D::fvf);
        device.clearCalls();
    }
};

// The harness comes first because the recording device and the graphics manager are used from it
// on, and the calls of the setup are dropped before the body runs. Locals go in reverse order, so
// models held by the body are destroyed before the table they refer to and before the harness.
void inModelWorld(const vx::test::ArchiveEntries& entries, const std::function<void(ModelWorld&)>& body) {
    vx::test::expectInFreshProcess([&] {
        vx::test::MainLoopHarness harness(vx::test::GraphicsBackend::recording);
        harness.initialize();
        vx::test::TempDir dir;
        const vx::ArchiveTable table(dir.writeArchive(entries));
        ModelWorld world{*harness.recordingDevice(), table, GraphicManager::instance()};
        world.device.clearCalls();
        body(world);
    });
}

const vx::test::ArchiveEntries threeMaterialArchive = {
    {u"models/quad.vxm1", writers::VxmWriter::write(threeMaterialQuad())}};

// ---- the file layout

TEST(ModelFileTest, ReadsVerticesMaterialsAndTheTrianglesOfEachMaterial) {
    const Bytes bytes = writers::VxmWriter::write(threeMaterialQuad());
    const std::optional<ModelFile> file = ModelFile::parse(bytes);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->vertexCount(), 4u);
    // The vertices are handed out as the raw bytes of the file: 4 x 36 = 144 bytes after the 4
    // bytes of the count.
    EXPECT_EQ(bytesOf(file->vertices), Bytes(bytes.begin() + 4, bytes.begin() + 4 + 4 * 36));
    ASSERT_EQ(file->materials.size(), 3u);
    EXPECT_EQ(file->materials[0].diffuse.g, 0.5f);
    EXPECT_EQ(file->materials[0].ambient.b, 0.25f);
    EXPECT_EQ(file->materials[2].diffuse.b, 1.0f);
    // indexCount counts indices and not triangles: 2 triangles give 6, none gives 0, and 1 gives
    // 3.
    EXPECT_EQ(file->indexCount(0), 6u);
    EXPECT_EQ(file->indexCount(1), 0u);
    EXPECT_EQ(file->indexCount(2), 3u);
    // Indices are 16 bits wide with the low byte first, so these six bytes are the indices 0, 1,
    // 2.
    EXPECT_EQ(bytesOf(file->indices[2]), (Bytes{0, 0, 1, 0, 2, 0}));
}

TEST(ModelFileTest, AFileIsExactlyAsLongAsItsCountsSay) {
    struct Case {
        std::uint32_t vertices;
        std::vector<std::uint32_t> triangles; // one count per material
    };
    // The cases cover no materials at all, an empty triangle list between filled ones, more
    // materials than vertices, and a material with nothing to draw. For {4, {2, 0, 1}} the length
    // is 8 + 144 + 204 for the counts, vertices and materials, then 16 + 4 + 10 for the three
    // lists, 386 bytes together.
    const Case cases[] = {{1, {}}, {4, {2, 0, 1}}, {3, {1, 1, 1, 1, 1}}, {7, {0}}};
    for (const Case& c : cases) {
        writers::VxmModel model;
        model.vertices.resize(c.vertices);
        for (std::uint32_t t : c.triangles) {
            model.materials.emplace_back();
            // Each index is 0, which is in range because each case has at least one vertex. That
            // leaves the length as the only thing that can make the parse fail below.
            model.indices.emplace_back(3 * t, std::uint16_t{0});
        }
        Bytes bytes = writers::VxmWriter::write(model);
        std::size_t expected = 8 + 36 * c.vertices + 68 * c.triangles.size();
        for (std::uint32_t t : c.triangles) {
            expected += 4 + 6 * t;
        }
        EXPECT_EQ(bytes.size(), expected);
        EXPECT_TRUE(ModelFile::parse(bytes)) << c.vertices << " vertices";
        bytes.push_back(0);
        EXPECT_FALSE(ModelFile::parse(bytes)) << "one byte too many";
        // One byte was added just above, so taking two away leaves the file one byte shorter than
        // the good one.
        bytes.resize(bytes.size() - 2);
        EXPECT_FALSE(ModelFile::parse(bytes)) << "one byte too few";
    }
}

TEST(ModelFileTest, RefusesCorruptFiles) {
    const Bytes good = writers::VxmWriter::write(threeMaterialQuad());
    struct Case {
        const char* name;
        std::function<void(Bytes&)> corrupt;
    };
    // Each case damages a fresh copy of the good file in one way. The eight zero bytes of "no
    // vertices" have the right length for zero vertices and zero materials, so only the demand for
    // at least one vertex can refuse them. The wrapping counts are picked so that a 32-bit product
    // looks harmless: 36 x 0x71C71C72 leaves 8, 68 x 0x3C3C3C3D leaves 52 and 6 x 0x2AAAAAAB
    // leaves 2. Sizes therefore have to be worked out in more than 32 bits or checked by division.
    const Case cases[] = {
        {"no bytes", [](Bytes& b) { b.clear(); }},
        {"a short vertex count", [](Bytes& b) { b.resize(3); }},
        {"no vertices", [](Bytes& b) { b = Bytes(8, 0); }},
        {"more vertices than the file holds", [](Bytes& b) { putU32(b, 0, 5); }},
        // 36 x V and 6 x T wrap to a few bytes in 32 bits, 68 x M as well.
        {"a vertex count whose bytes wrap", [](Bytes& b) { putU32(b, 0, 0x71C71C72u); }},
        {"a material count whose bytes wrap", [](Bytes& b) { putU32(b, materialCountAt, 0x3C3C3C3Du); }},
        {"a triangle count whose bytes wrap", [](Bytes& b) { putU32(b, firstTriangleCountAt, 0x2AAAAAABu); }},
        {"an index equal to the vertex count", [](Bytes& b) { b.at(firstIndexAt) = 4; }},
        {"an index far beyond the vertices", [](Bytes& b) { b.at(firstIndexAt + 1) = 0xFF; }},
        {"more materials than triangle lists", [](Bytes& b) { putU32(b, materialCountAt, 4); }},
        {"a trailing byte", [](Bytes& b) { b.push_back(0); }},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        c.corrupt(bytes);
        EXPECT_FALSE(ModelFile::parse(bytes)) << c.name;
    }
    // Every cut of a good file is refused, and reading it stays inside the bytes.
    for (std::size_t length = 0; length < good.size(); ++length) {
        // Each cut is a separate copy, so the rest of the good file does not lie behind it. The
        // loop stops one short of the full length because the uncut file is valid.
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(ModelFile::parse(cut)) << "cut at " << length;
    }
}

// ---- models on the device

TEST(ModelTest, FillsOneVertexBufferAndAnIndexBufferPerMaterialWithTriangles) {
    inModelWorld(threeMaterialArchive, [](ModelWorld& world) {
        const Bytes file = writers::VxmWriter::write(threeMaterialQuad());
        const auto model = vx::makeShared<ArchiveModel>(world.table, wide(u"models/quad.vxm1"),
                                                        std::vector<SharedPtr<vx::game::Texture>>(3));
        // Only the creations are compared here; locks and unlocks lie between them in the record,
        // and the uploaded bytes are checked on their own below.
        Texts creations;
        for (const std::string& text : world.device.callTexts()) {
            if (text.starts_with("Create")) {
                creations.push_back(text);
            }
        }
        // 144 is 4 vertices x 36 bytes. The index buffers take 2 bytes an index, 12 for the 6
        // indices of material 0 and 6 for the 3 of material 2, in D3DFMT_INDEX16, which is 101.
        // Material 1 has no triangles and gets no buffer.
        EXPECT_EQ(creations, (Texts{"CreateVertexBuffer(144, 0, 338, 0)", "CreateIndexBuffer(12, 0, 101, 0)",
                                    "CreateIndexBuffer(6, 0, 101, 0)"}));
        // The uploads must equal the file's own bytes: the vertices at 4 to 148, the first index
        // list at 360 to 372, and the last list, which ends the file.
        EXPECT_EQ(uploads(world.device),
                  (std::vector<Bytes>{Bytes(file.begin() + 4, file.begin() + 148),
                                      Bytes(file.begin() + firstIndexAt, file.begin() + firstIndexAt + 12),
                                      Bytes(file.end() - 6, file.end())}));
        EXPECT_EQ(world.device.liveDefaultPoolResources(), 3u);
        EXPECT_EQ(model->vertexCount(), 4u);
        EXPECT_EQ(model->materialCount(), 3u);
        EXPECT_EQ(model->indexCount(1), 0u);
    });
}

TEST(ModelTest, DrawsMaterialsLastToFirstEachWithItsOwnTextureAndSkipsEmptyOnes) {
    inModelWorld(threeMaterialArchive, [](ModelWorld& world) {
        // Material 1 has a texture but no triangles, so a bind of that texture would show that
        // empty materials are not skipped. Material 2 has triangles but no texture.
        const std::vector<SharedPtr<vx::game::Texture>> textures{
            solidTexture(0xFF102030), solidTexture(0xFF405060), {}};
        const auto model = vx::makeShared<ArchiveModel>(world.table, wide(u"models/quad.vxm1"), textures);
        const std::vector<const RecordedCall*> locks = callsOf(world.device, DeviceOp::Lock);
        ASSERT_EQ(locks.size(), 3u);
        // The resource ids are read out now because prepareDraw clears the calls these pointers
        // refer to. The locks come in the order of the uploads: vertices, material 0, material 2.
        const std::string vertices = std::to_string(locks[0]->args[0]);
        const std::string indices0 = std::to_string(locks[1]->args[0]);
        const std::string indices2 = std::to_string(locks[2]->args[0]);
        world.prepareDraw();
        model->draw(world.graphics);

        // Without a texture, colour and alpha each select their first argument (operation 2),
        // which is the diffuse colour (argument 0). The same five calls appear twice: for material
        // 2, which is drawn first, and again after the last material.
        const Texts untextured{"SetTexture(0, 0)", "SetTextureStageState(0, COLORARG1, 0)",
                               "SetTextureStageState(0, COLOROP, 2)", "SetTextureStageState(0, ALPHAARG1, 0)",
                               "SetTextureStageState(0, ALPHAOP, 2)"};
        const std::string texture0 = std::to_string(textures[0]->deviceTexture()->id());
        Texts expected = untextured;
        // While a material is drawn, its own colours count and not those of the vertices, hence
        // the two material sources at 0. A textured material multiplies texture and diffuse colour
        // (operation 4, arguments 2 and 0). The draw calls take all 4 vertices and end with the
        // triangle count, 1 for material 2 and 2 for material 0.
        expected.insert(expected.end(),
                        {"SetMaterial()", "SetRenderState(DIFFUSEMATERIALSOURCE, 0)",
                         "SetRenderState(SPECULARMATERIALSOURCE, 0)",
                         "SetStreamSource(0, " + vertices + ", 0, 36)", "SetIndices(" + indices2 + ")",
                         "DrawIndexedPrimitive(4, 0, 0, 4, 0, 1)", "SetTexture(0, " + texture0 + ")",
                         "SetTextureStageState(0, COLORARG1, 2)", "SetTextureStageState(0, COLOROP, 4)",
                         "SetTextureStageState(0, COLORARG2, 0)", "SetTextureStageState(0, ALPHAARG1, 2)",
                         "SetTextureStageState(0, ALPHAOP, 4)", "SetTextureStageState(0, ALPHAARG2, 0)",
                         "SetMaterial()", "SetRenderState(DIFFUSEMATERIALSOURCE, 0)",
                         "SetRenderState(SPECULARMATERIALSOURCE, 0)",
                         "SetStreamSource(0, " + vertices + ", 0, 36)", "SetIndices(" + indices0 + ")",
                         "DrawIndexedPrimitive(4, 0, 0, 4, 0, 2)"});
        // After the last material the texture is unbound, a neutral material is set and the colour
        // sources go back to the vertex colours. The comparison covers the whole list, so it also
        // shows that nothing is sent for the empty material 1.
        expected.insert(expected.end(), untextured.begin(), untextured.end());
        expected.insert(expected.end(), {"SetMaterial()", "SetRenderState(DIFFUSEMATERIALSOURCE, 1)",
                                         "SetRenderState(SPECULARMATERIALSOURCE, 2)"});
        EXPECT_EQ(world.device.callTexts(), expected);

        // The three calls are material 2, material 0 and the neutral material at the end. Their
        // texts are all alike, so the order is checked through the values.
        const std::vector<const RecordedCall*> materials = callsOf(world.device, DeviceOp::SetMaterial);
        ASSERT_EQ(materials.size(), 3u);
        EXPECT_EQ(materialOf(*materials[0]).diffuse.b, 1.0f) << "material 2 first";
        EXPECT_EQ(materialOf(*materials[1]).diffuse.g, 0.5f) << "then material 0";
    });
}

TEST(ModelTest, LeavesBlendingNoTextureTheNeutralMaterialAndVertexColoursBehind) {
    inModelWorld(threeMaterialArchive, [](ModelWorld& world) {
        const std::vector<SharedPtr<vx::game::Texture>> textures{
            solidTexture(0xFF102030), {}, solidTexture(0xFF405060)};
        const auto model = vx::makeShared<ArchiveModel>(world.table, wide(u"models/quad.vxm1"), textures);
        // Mode 1 is set before prepareDraw, which clears its calls. The blend states seen first
        // below therefore come from the draw, which goes back to mode 0 before it touches a
        // material.
        world.graphics.setBlendMode(1);
        world.prepareDraw();
        model->draw(world.graphics);
        const Texts sent = take(world.device);
        ASSERT_GE(sent.size(), 2u);
        EXPECT_EQ(Texts(sent.begin(), sent.begin() + 2),
                  (Texts{"SetRenderState(SRCBLEND, 5)", "SetRenderState(DESTBLEND, 6)"}));
        EXPECT_EQ(world.graphics.renderStates().blendMode, 0u);

        const DeviceState& state = world.device.state();
        // Material 0 is drawn last and has a texture here, so an empty stage can only come from
        // the cleanup at the end of the draw.
        EXPECT_EQ(state.textures[0], nullptr);
        EXPECT_EQ(state.stageState(D3DTSS_COLOROP), D3DTOP_SELECTARG1);
        EXPECT_EQ(state.renderState(D3DRS_DIFFUSEMATERIALSOURCE), D3DMCS_COLOR1);
        EXPECT_EQ(state.renderState(D3DRS_SPECULARMATERIALSOURCE), D3DMCS_COLOR2);
        // The 17 floats are diffuse, ambient, specular, emissive and power in the order of the
        // material structure. Only the red, green and blue of the diffuse colour are 1.
        const float neutral[] = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(std::memcmp(&state.material, neutral, sizeof neutral), 0);

        // With blending already at mode 0 nothing is sent for it.
        model->draw(world.graphics);
        // The first call is now the texture of material 2, the first one drawn. It has to be bound
        // again because the draw before left the stage empty.
        EXPECT_EQ(take(world.device).front(),
                  "SetTexture(0, " + std::to_string(textures[2]->deviceTexture()->id()) + ")");
    });
}

TEST(ModelTest, AResetReadsTheFileAgainAndRebuildsTheSameBuffers) {
    inModelWorld(threeMaterialArchive, [](ModelWorld& world) {
        const auto model = vx::makeShared<ArchiveModel>(world.table, wide(u"models/quad.vxm1"),
                                                        std::vector<SharedPtr<vx::game::Texture>>(3));
        const std::vector<Bytes> loaded = uploads(world.device);
        EXPECT_EQ(model->opens, 0);
        world.graphics.onDeviceLost();
        // The buffers are in the default pool, and Direct3D refuses a reset while such resources
        // are alive. The model has to let go of them when the device is lost.
        EXPECT_EQ(world.device.liveDefaultPoolResources(), 0u) << "every buffer released";
        world.device.clearCalls();
        world.graphics.resetDevice();
        ASSERT_FALSE(world.graphics.deviceLost());
        // The model goes back to its file for the contents, once for the whole reset and not once
        // for each buffer.
        EXPECT_EQ(model->opens, 1);
        EXPECT_EQ(uploads(world.device), loaded);
        EXPECT_EQ(callsOf(world.device, DeviceOp::CreateIndexBuffer).size(), 2u) << "none for material 1";
        EXPECT_EQ(world.device.liveDefaultPoolResources(), 3u);

        world.prepareDraw();
        model->draw(world.graphics);
        EXPECT_EQ(callsOf(world.device, DeviceOp::DrawIndexedPrimitive).size(), 2u);
    });
}

TEST(ModelTest, AModelMadeWhileTheDeviceIsLostGetsItsBuffersAtTheReset) {
    inModelWorld(threeMaterialArchive, [](ModelWorld& world) {
        world.graphics.onDeviceLost();
        const auto model = vx::makeShared<ArchiveModel>(world.table, wide(u"models/quad.vxm1"),
                                                        std::vector<SharedPtr<vx::game::Texture>>(3));
        EXPECT_EQ(world.device.liveDefaultPoolResources(), 0u);
        // No value means that no fatal error was raised: the reset copes with a model that never
        // had buffers to release.
        EXPECT_EQ(vx::test::fatalErrorOf([&] { world.graphics.resetDevice(); }), std::nullopt);
        EXPECT_EQ(world.device.liveDefaultPoolResources(), 3u);
        // The constructor had already been given the file, yet the buffers are filled from a
        // second read at the reset.
        EXPECT_EQ(model->opens, 1);
    });
}

TEST(ModelTest, ACorruptModelIsReportedWithItsNameAndMakesNoBuffers) {
    Bytes wrapping = writers::VxmWriter::write(threeMaterialQuad());
    // 0x2AAAAAAB triangles x 6 bytes leave 2 in 32 bits. The other two files have an index of 9
    // where only 0 to 3 exist, and a last byte cut off.
    putU32(wrapping, firstTriangleCountAt, 0x2AAAAAABu);
    Bytes badIndex = writers::VxmWriter::write(threeMaterialQuad());
    badIndex.at(firstIndexAt) = 9;
    Bytes shortFile = writers::VxmWriter::write(threeMaterialQuad());
    shortFile.resize(shortFile.size() - 1);
    const vx::test::ArchiveEntries entries = {
        {u"models/wrap.vxm1", wrapping},
        {u"models/index.vxm1", badIndex},
        {u"models/short.vxm1", shortFile},
        {u"models/quad.vxm1", writers::VxmWriter::write(threeMaterialQuad())},
        {u"models/other.vxm1",
         writers::VxmWriter::write(writers::VxmModel{{{}, {}, {}}, {{}}, {{0, 1, 2}}})}};
    inModelWorld(entries, [](ModelWorld& world) {
        // The number of textures can be chosen because it has to fit the materials of the file: a
        // good file with 3 materials but only 2 textures gets the same message as a corrupt one.
        const auto load = [&](const char16_t* name, std::size_t textures) {
            return vx::test::fatalErrorOf([&] {
                vx::makeShared<ArchiveModel>(world.table, wide(name),
                                             std::vector<SharedPtr<vx::game::Texture>>(textures));
            });
        };
        EXPECT_EQ(load(u"models/wrap.vxm1", 3), u"models/wrap.vxm1 が壊れています");
        EXPECT_EQ(load(u"models/index.vxm1", 3), u"models/index.vxm1 が壊れています");
        EXPECT_EQ(load(u"models/short.vxm1", 3), u"models/short.vxm1 が壊れています");
        EXPECT_EQ(load(u"models/quad.vxm1", 2), u"models/quad.vxm1 が壊れています") << "a texture too few";
        // The checks come before the first creation. No failed load leaves a buffer behind, and
        // not even a vertex buffer was asked for.
        EXPECT_EQ(world.device.liveDefaultPoolResources(), 0u);
        EXPECT_EQ(callsOf(world.device, DeviceOp::CreateVertexBuffer).size(), 0u);

        // A file that no longer matches at the reset is reported too. The fatal error stops the
        // reset in the middle of its listener walk, as a real one ends the process there: the model
        // is left alone from then on.
        static ArchiveModel* const model = new ArchiveModel(world.table, wide(u"models/quad.vxm1"),
                                                            std::vector<SharedPtr<vx::game::Texture>>(3));
        // This other file is well formed in itself, with 3 vertices and 1 material against 4 and
        // 3. It is refused because it no longer fits the model, and the message names the file the
        // model was made with.
        model->reopenedName = wide(u"models/other.vxm1");
        world.graphics.onDeviceLost();
        EXPECT_EQ(vx::test::fatalErrorOf([&] { world.graphics.resetDevice(); }),
                  u"models/quad.vxm1 が壊れています");
    });
}

TEST(ModelTest, FailingDeviceCallsAreFatalWithTheirMessages) {
    inModelWorld(threeMaterialArchive, [](ModelWorld& world) {
        struct Case {
            DeviceOp op;
            // One result for each successive call of the operation. With two successes before the
            // failure, SetMaterial fails at its third call, the neutral material after the two
            // drawn ones.
            std::vector<HResult> results;
            bool whileDrawing;
            const char16_t* message;
        };
        const Case cases[] = {
            {DeviceOp::Lock, {D3DERR_INVALIDCALL}, false, u"頂点バッファのロックに失敗しました。"},
            // A lock that gives no pointer.
            {DeviceOp::Lock, {D3D_OK}, false, u"頂点バッファのロックに失敗しました。"},
            {DeviceOp::CreateIndexBuffer,
             {D3DERR_OUTOFVIDEOMEMORY},
             false,
             u"インデックスバッファの作成に失敗しました。"},
            {DeviceOp::SetMaterial, {D3DERR_INVALIDCALL}, true, u"マテリアルの設定に失敗しました。"},
            {DeviceOp::SetMaterial,
             {D3D_OK, D3D_OK, D3DERR_INVALIDCALL},
             true,
             u"マテリアルの設定に失敗しました。"},
            {DeviceOp::SetStreamSource, {D3DERR_INVALIDCALL}, true, u"頂点バッファの設定に失敗しました。"},
            {DeviceOp::SetIndices, {D3DERR_INVALIDCALL}, true, u"インデックスバッファの設定に失敗しました。"},
            {DeviceOp::DrawIndexedPrimitive, {D3DERR_INVALIDCALL}, true, u"描画処理に失敗しました。"},
        };
        world.prepareDraw();
        for (const Case& c : cases) {
            SharedPtr<ArchiveModel> model;
            const auto load = [&] {
                model = vx::makeShared<ArchiveModel>(world.table, wide(u"models/quad.vxm1"),
                                                     std::vector<SharedPtr<vx::game::Texture>>(3));
            };
            // A case about drawing loads its model before the results are scripted, so that the
            // failure meets the draw and not the load.
            if (c.whileDrawing) {
                load();
            }
            for (HResult result : c.results) {
                world.device.script(c.op, {result});
            }
            const auto failure = vx::test::fatalErrorOf([&] {
                if (c.whileDrawing) {
                    model->draw(world.graphics);
                } else {
                    load();
                }
            });
            EXPECT_EQ(failure, c.message) << deviceOpName(c.op);
        }
    });
}

TEST(ModelTest, AFileModelReadsItsArchiveEntryAtLoadAndAgainAtAReset) {
    // A file model is given only a name and no table, so the archive is laid in the working
    // directory instead of being passed in as in the other tests.
    vx::test::expectInFreshProcess([] {
        const vx::test::ArchiveInWorkingDir archive(threeMaterialArchive);
        vx::test::MainLoopHarness harness(vx::test::GraphicsBackend::recording);
        harness.initialize();
        RecordingDevice& device = *harness.recordingDevice();
        GraphicManager& graphics = GraphicManager::instance();
        const std::vector<SharedPtr<vx::game::Texture>> textures(3);
        device.clearCalls();
        const auto model =
            vx::makeShared<vx::game::FileModel>(wide(u"data/models/quad.vxm1"), textures.data(), 3);
        const std::vector<Bytes> loaded = uploads(device);
        // Vertices and two index lists. Without this check, the comparison after the reset could
        // pass with nothing uploaded either time.
        EXPECT_EQ(loaded.size(), 3u);
        graphics.onDeviceLost();
        device.clearCalls();
        graphics.resetDevice();
        EXPECT_EQ(uploads(device), loaded);
        EXPECT_EQ(vx::test::fatalErrorOf([&] {
                      vx::makeShared<vx::game::FileModel>(wide(u"models/none.vxm1"), textures.data(), 3);
                  }),
                  u"models/none.vxm1 が見つかりません");
    });
}

// ---- a lit model on the OpenGL device

// A panel that draws in its 3D pass.
class Drawing3DPanel final : public vx::game::Panel {
public:
    explicit Drawing3DPanel(std::function<void()> draw) : draw_(std::move(draw)) {}
    ~Drawing3DPanel() = default;
    void draw3D(vx::game::Graphics3D&) override { draw_(); }

private:
    std::function<void()> draw_;
};

// The fixed-function lighting the device stands in for: emissive + ambient x (global ambient) +
// diffuse x light x max(0, N . -direction) per light, clamped; no specular.
std::uint32_t litColour(const Material& m, float ambient,
                        const std::vector<std::pair<glm::vec3, float>>& lights, const glm::vec3& normal) {
    float channels[3] = {};
    const float md[3] = {m.diffuse.r, m.diffuse.g, m.diffuse.b};
    const float ma[3] = {m.ambient.r, m.ambient.g, m.ambient.b};
    const float me[3] = {m.emissive.r, m.emissive.g, m.emissive.b};
    for (int c = 0; c < 3; ++c) {
        channels[c] = me[c] + ma[c] * ambient;
        // A light's direction is the way its rays travel, so it is negated to point towards the
        // light before it meets the normal. The normal must have unit length, as it is not
        // normalized here. One number stands for the light's red, green and blue, so the formula
        // fits grey lights only.
        for (const auto& [direction, diffuse] : lights) {
            channels[c] += md[c] * diffuse * std::max(0.0f, glm::dot(normal, -glm::normalize(direction)));
        }
    }
    std::uint32_t colour = 0xFF000000;
    for (int c = 0; c < 3; ++c) {
        // Clamping comes after the sum of all shares, so a channel may pass 1 on the way. The
        // result is rounded to 0 to 255 and shifted by 16, 8 or 0 bits for red, green and blue,
        // under an opaque alpha.
        const auto value =
            static_cast<std::uint32_t>(std::lround(std::clamp(channels[c], 0.0f, 1.0f) * 255.0f));
        colour |= value << (16 - 8 * c);
    }
    return colour;
}

// Allows a difference of 2 steps in each of the three colour channels, for rounding in the
// renderer: 0x50 against 0x52 passes, against 0x53 it fails. The loop stops before bit 24, so
// alpha is not compared.
bool nearColour(std::uint32_t actual, std::uint32_t expected) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>(actual >> shift & 0xFF) - static_cast<int>(expected >> shift & 0xFF)) >
            2) {
            return false;
        }
    }
    return true;
}

TEST(ModelGLTest, ALitQuadUnderDirectionalLightsMatchesTheLightingFormula) {
    // A quad facing the viewer in the middle of the screen (identity transforms: clip space).
    writers::VxmModel quad;
    for (const auto& [x, y] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}}) {
        // The normal points along -z, towards the viewer. The vertex colour is a pure green unlike
        // the material, so a draw that took its colour from the vertices would miss the expected
        // value clearly.
        quad.vertices.push_back({x, y, 0.5f, 0, 0, -1, 0xFF00FF00, 0, 0});
    }
    writers::VxmMaterial material;
    material.diffuse = {0.8f, 0.4f, 0.2f, 1.0f};
    material.ambient = {0.5f, 0.25f, 1.0f, 1.0f};
    material.emissive = {0.1f, 0.0f, 0.05f, 0.0f};
    quad.materials = {material};
    // Both triangles run round in the same direction, so culling would treat them alike.
    quad.indices = {{0, 1, 2, 2, 1, 3}};
    vx::test::expectInFreshProcess([&] {
        vx::test::MainLoopHarness harness(vx::test::GraphicsBackend::openGL);
        harness.initialize();
        vx::test::TempDir dir;
        const vx::ArchiveTable table(
            dir.writeArchive({{u"models/lit.vxm1", writers::VxmWriter::write(quad)}}));
        const auto model = vx::makeShared<ArchiveModel>(table, wide(u"models/lit.vxm1"),
                                                        std::vector<SharedPtr<vx::game::Texture>>(1));
        // From the front at an angle, from behind (no share), and a dim one straight on.
        const vx::game::DirectionalLight slanted(0.0f, 1.0f, 1.0f, 0.9f, 0.9f, 0.9f, 1.0f);
        const vx::game::DirectionalLight behind(0.0f, 0.0f, -1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
        const vx::game::DirectionalLight front(0.0f, 0.0f, 1.0f, 0.2f, 0.2f, 0.2f, 1.0f);
        constexpr std::uint32_t globalAmbient = 0xFF333333; // 0.2
        // The callback holds the model and the lights by reference, so the loop has to run while
        // they are still in scope, as it does below.
        vx::game::Window::instance().addChild(vx::makeShared<Drawing3DPanel>([&] {
            GraphicManager& graphics = GraphicManager::instance();
            Device& device = *graphics.device();
            graphics.beginScene();
            device.setFVF(vx::game::Vertex3D::fvf);
            graphics.setLighting(true);
            graphics.setAmbient(globalAmbient);
            for (const vx::game::Light* light :
                 {static_cast<const vx::game::Light*>(&slanted), static_cast<const vx::game::Light*>(&behind),
                  static_cast<const vx::game::Light*>(&front)}) {
                device.setLight(light->id(), light->getD3DLight());
                device.lightEnable(light->id(), true);
            }
            model->draw(graphics);
            // The lights and the lighting are switched off again, so that what is drawn later, and
            // the next pass, does not start with them on.
            for (std::uint32_t id : {slanted.id(), behind.id(), front.id()}) {
                device.lightEnable(id, false);
            }
            graphics.setLighting(false);
        }));
        harness.run(3);
        // The size is asserted first, because the pixel positions below are worked out for a
        // screen of 800 x 600.
        ASSERT_EQ(harness.backBuffer().size(), 800u * 600u);

        const Material drawn = ModelFile::parse(writers::VxmWriter::write(quad))->materials[0];
        // The slanted light gives 0.9 x 0.707 = 0.636, the one behind 0 and the front one 0.2,
        // 0.836 together. Red is 0.1 + 0.5 x 0.2 + 0.8 x 0.836 = 0.869, or 222; green comes to 98
        // and blue to 106, so the expected colour is 0xFFDE626A.
        const std::uint32_t expected =
            litColour(drawn, 0.2f, {{{0, 1, 1}, 0.9f}, {{0, 0, -1}, 1.0f}, {{0, 0, 1}, 0.2f}}, {0, 0, -1});
        // From -0.5 to 0.5 in clip space the quad covers 200 to 600 across and 150 to 450 down.
        // The points are its middle, one near the upper left corner and one just inside the lower
        // edge.
        for (const auto& [x, y] : {std::pair{400u, 300u}, {250u, 200u}, {549u, 449u}}) {
            EXPECT_TRUE(nearColour(harness.pixel(x, y), expected))
                << x << ", " << y << ": " << std::hex << harness.pixel(x, y) << " expected " << expected;
        }
        EXPECT_EQ(harness.pixel(10, 10) & 0xFFFFFF, 0u) << "outside the quad";
    });
}

} // namespace

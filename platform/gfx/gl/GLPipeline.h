#pragma once
// The device state as GL state, sent only where it differs from what GL was last told: fixed
// state (viewport and scissor, depth, blending, culling), the sampler, the vertex attributes and
// the uniforms of the program a draw needs, in groups. Draws whose stage 0 is texture x colour (or
// the colour alone) and whose alpha test is "at least the reference" or off use a plain program
// (pre-transformed) or a scene variant (transformed, with or without fog); everything else the
// general one. User vertices are streamed into one buffer. One per GL context.
#include "platform/gfx/DeviceState.h"
#include "platform/gfx/gl/GLProgram.h"
#include "platform/gfx/gl/GLStreamBuffer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform::gfx {

// A value as GL was last told it; unknown until first sent.
template <class T>
struct GLCached {
    T value{};
    bool known = false;
    // True (and the value stored) when it must be sent.
    bool update(const T& next) {
        if (known && value == next) {
            return false;
        }
        value = next;
        known = true;
        return true;
    }
};

class GLPipeline {
public:
    // depthZeroToOne: glClipControl is in use, so clip depth stays Direct3D's 0..w.
    explicit GLPipeline(bool depthZeroToOne);
    ~GLPipeline();
    GLPipeline(const GLPipeline&) = delete;
    GLPipeline& operator=(const GLPipeline&) = delete;

    bool valid() const {
        const auto built = [](const auto& variant) { return variant.program.name != 0; };
        return built(general_) && std::all_of(plain_.begin(), plain_.end(), built) &&
               std::all_of(scene_.begin(), scene_.end(), built);
    }

    // GL's fixed state and bindings were changed behind the pipeline (Present, new targets).
    void forgetState() { fixed_ = FixedState{}; }
    // The texture bound to unit 0 changed (a texture was made, filled or deleted).
    void forgetTexture() { fixed_.texture.known = false; }

    // A framebuffer the pipeline draws into. The window's (0) counts its rows bottom up: there the
    // clip origin is turned over and rectangles mirrored, so both kinds get the same pixels in the
    // same rows, rasterised by the same rules. Bottom-up targets need glClipControl.
    struct Target {
        unsigned framebuffer = 0;
        std::uint32_t height = 0;
        bool bottomUp = false;
        bool operator==(const Target&) const = default;
    };
    void bindTarget(const Target& target);
    // Clears the rectangle (rows top down) of the bound target.
    void clear(const Viewport& rectangle, unsigned mask, std::uint32_t colour, float depth);

    // What the device knows of a draw beyond its states.
    struct DrawFacts {
        unsigned texture = 0;        // GL name bound to stage 0, or 0
        bool depthUntouched = false; // its depth test passes and writes nothing new: GL leaves it out
        bool alphaTestIdle = false;  // its alpha test discards nothing that would show
        bool specialised = true;     // a plain program or scene variant may draw it
    };
    void prepare(const DeviceState& state, const DrawFacts& facts, std::uint32_t targetWidth,
                 std::uint32_t targetHeight);
    // Copies user vertices into the stream buffer; the index of the first one there.
    std::uint32_t stream(const void* vertices, std::uint32_t bytes, std::uint32_t stride);
    // Draws streamed vertices with the vertex format of the last prepare.
    void drawStreamed(PrimitiveType type, std::uint32_t first, std::uint32_t vertexCount,
                      std::uint32_t stride);
    void drawElements(PrimitiveType type, std::int32_t baseVertex, std::uint32_t startIndex,
                      std::uint32_t indexCount, unsigned vertexBuffer, std::uint32_t offset,
                      std::uint32_t stride, unsigned indexBuffer, std::uint32_t indexSize);
    // The last prepare chose the general program.
    bool preparedGeneral() const { return fixed_.program.value == general_.program.name; }

    // Uniform groups of the general program.
    struct FrameUniforms {
        int pretransformed = 0;
        glm::vec2 targetSize{0.0f};
        bool operator==(const FrameUniforms&) const = default;
    };
    struct TransformUniforms {
        glm::mat4 world{1.0f}, view{1.0f}, projection{1.0f};
        glm::vec2 pixelShift{0.0f};
        bool operator==(const TransformUniforms&) const = default;
    };
    struct LightingUniforms {
        static constexpr int maxLights = 8;
        int lighting = 0;
        glm::vec3 globalAmbient{0.0f};
        glm::vec4 materialDiffuse{0.0f}, materialAmbient{0.0f}, materialEmissive{0.0f};
        glm::ivec3 vertexColourSource{0};
        int lightCount = 0;
        std::array<glm::vec3, maxLights> direction{}, diffuse{}, ambient{};
        int fog = 0;
        float fogStart = 0.0f, fogEnd = 0.0f;
        bool operator==(const LightingUniforms&) const = default;
    };
    struct PixelUniforms {
        int textured = 0;
        glm::ivec3 colourStage{0}, alphaStage{0};
        int alphaTest = 0, alphaFunction = 0;
        float alphaReference = 0.0f;
        glm::vec3 fogColour{0.0f};
        bool operator==(const PixelUniforms&) const = default;
    };
    // The plain programs'.
    struct PlainUniforms {
        glm::vec2 targetSize{0.0f};
        float alphaReference = 0.0f;
        bool operator==(const PlainUniforms&) const = default;
    };

private:
    struct AttributeKey {
        unsigned buffer = 0;
        std::uintptr_t offset = 0;
        std::uint32_t stride = 0;
        std::uint32_t fvf = 0;
        bool operator==(const AttributeKey&) const = default;
    };
    struct FixedState {
        GLCached<Target> target;
        GLCached<bool> upperLeftOrigin;
        GLCached<unsigned> program, texture, vertexArray;
        GLCached<std::array<int, 4>> scissor, viewport;
        GLCached<std::array<float, 2>> depthRange;
        GLCached<bool> depthTest, depthMask, blend;
        GLCached<unsigned> depthFunction, cull;
        GLCached<std::array<unsigned, 2>> blendFunction;
        GLCached<std::array<int, 4>> samplerModes; // wrap s, wrap t, magnification, minification
        GLCached<std::uint32_t> borderColour;
        GLCached<std::uint32_t> clearColour;
        GLCached<float> clearDepth;
    };

    void useProgram(unsigned program);
    // A rectangle of rows counted top down as GL's window coordinates of the bound target.
    std::array<int, 4> targetRect(std::uint32_t x, std::uint32_t y, std::uint32_t width,
                                  std::uint32_t height) const;
    void setScissor(const Viewport& rectangle);
    void setDepthMask(bool on);
    void applyFixedState(const DeviceState& state, std::uint32_t targetWidth, std::uint32_t targetHeight,
                         bool depthUntouched);
    void applySampler(const DeviceState& state, unsigned texture);
    // A program with the general vertex stage and the uniforms it was last sent.
    struct SceneVariant {
        SceneVariant() = default;
        SceneVariant(bool textured, bool alphaTest, bool fog)
            : program(PlainForm{textured, alphaTest, fog}) {}
        GeneralProgram program;
        GLCached<FrameUniforms> frame;
        GLCached<TransformUniforms> transform;
        GLCached<LightingUniforms> lighting;
        GLCached<PixelUniforms> pixel;
    };
    void applyGeneralUniforms(const DeviceState& state, SceneVariant& variant, bool textured,
                              std::uint32_t targetWidth, std::uint32_t targetHeight);
    struct PlainVariant {
        PlainVariant(bool textured, bool alphaTest) : program(textured, alphaTest) {}
        PlainProgram program;
        GLCached<PlainUniforms> uniforms;
    };
    void applyPlainUniforms(const DeviceState& state, PlainVariant& variant, std::uint32_t targetWidth,
                            std::uint32_t targetHeight);
    void bindAttributes(unsigned vertexArray, GLCached<AttributeKey>& bound, const AttributeKey& key);

    bool depthZeroToOne_;
    VertexLayout layout_;
    std::uint32_t fvf_ = 0;
    SceneVariant general_;
    // Indexed by textured x 2 + alpha test.
    std::array<PlainVariant, 4> plain_{{{false, false}, {false, true}, {true, false}, {true, true}}};
    // Indexed by textured x 4 + alpha test x 2 + fog.
    std::array<SceneVariant, 8> scene_{{{false, false, false},
                                        {false, false, true},
                                        {false, true, false},
                                        {false, true, true},
                                        {true, false, false},
                                        {true, false, true},
                                        {true, true, false},
                                        {true, true, true}}};
    GLStreamBuffer stream_;
    unsigned streamArray_ = 0;  // attributes over the stream buffer
    unsigned elementArray_ = 0; // attributes over a vertex buffer
    unsigned sampler_ = 0;
    FixedState fixed_;
    GLCached<AttributeKey> streamAttributes_, elementAttributes_;
};

// Whether a draw under these states looks the same through a plain pixel stage.
bool drawsAsPlain(const DeviceState& state, bool textured);

} // namespace platform::gfx

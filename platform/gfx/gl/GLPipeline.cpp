/*
 * Turns Direct3D's render, sampler and texture stage state into OpenGL state, shader choice and
 * draw calls, sending GL only what differs from the cached copy of what it was last sent. For a
 * draw, bindTarget comes first because rectangles are flipped by the bound target, then prepare,
 * which decodes the vertex format and picks a program, then drawStreamed or drawElements, which
 * bind attributes by that format. Clears share the same caches. Code elsewhere that changes cached
 * GL state must make the cache forget it, or a needed call is skipped.
 */
#include "platform/gfx/gl/GLPipeline.h"

#include "platform/gfx/gl/DriverAllocations.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace platform::gfx {
namespace {

// Unpacks 0xAARRGGBB into red, green, blue, alpha from 0 to 1: 0x80FF0000 becomes (1, 0, 0,
// 0.502).
glm::vec4 colourOf(std::uint32_t argb) {
    return glm::vec4(static_cast<float>((argb >> 16) & 0xFF), static_cast<float>((argb >> 8) & 0xFF),
                     static_cast<float>(argb & 0xFF), static_cast<float>(argb >> 24)) /
           255.0f;
}

glm::vec4 colourOf(const ColorValue& colour) {
    return {colour.r, colour.g, colour.b, colour.a};
}

GLenum blendFactor(std::uint32_t blend) {
    switch (blend) {
    case D3DBLEND_ZERO:
        return GL_ZERO;
    case D3DBLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    // The back buffer has no alpha: Direct3D reads it as 1.
    case D3DBLEND_DESTALPHA:
        return GL_ONE;
    case D3DBLEND_INVDESTALPHA:
        return GL_ZERO;
    case D3DBLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    default:
        return GL_ONE;
    }
}

GLenum compareFunction(std::uint32_t function) {
    static constexpr GLenum functions[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                           GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    // Direct3D's comparisons run from 1 (never) to 8 (always), hence the minus one:
    // D3DCMP_LESSEQUAL is 4 and picks functions[3], GL_LEQUAL. The range check keeps 0 from
    // wrapping to a huge index; values out of range pass every fragment.
    return function >= D3DCMP_NEVER && function <= D3DCMP_ALWAYS ? functions[function - 1] : GL_ALWAYS;
}

GLint addressMode(std::uint32_t mode) {
    switch (mode) {
    case D3DTADDRESS_MIRROR:
        return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
        return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER:
        return GL_CLAMP_TO_BORDER;
    default:
        return GL_REPEAT;
    }
}

// Every mode but linear samples the nearest texel. Neither result is a mipmap filter, so
// minification reads the base level only.
GLint filter(std::uint32_t mode) {
    return mode == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
}

GLenum primitiveMode(PrimitiveType type) {
    switch (type) {
    case D3DPT_TRIANGLESTRIP:
        return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN:
        return GL_TRIANGLE_FAN;
    default:
        return GL_TRIANGLES;
    }
}

// What a stage-0 operation makes of texel T and diffuse D, as the general program computes it.
struct StageForm {
    bool texel = false;
    bool diffuse = false;
    bool plain = false; // T x D, T alone or D alone (squares are not plain)
};

StageForm stageForm(std::uint32_t op, std::uint32_t arg1, std::uint32_t arg2) {
    // The low four bits select the argument's source, and modifier bits above them are left out. A
    // source other than the texture counts as diffuse.
    const bool first = (arg1 & 15) == D3DTA_TEXTURE, second = (arg2 & 15) == D3DTA_TEXTURE;
    switch (op) {
    case D3DTOP_SELECTARG1:
        return {first, !first, true};
    case D3DTOP_SELECTARG2:
        return {second, !second, true};
    case D3DTOP_MODULATE:
        // Texture with diffuse gives T x D, which is plain. Texture with texture reads no diffuse,
        // and diffuse with diffuse reads no texel; both are squares, so first equals second and
        // plain is false.
        return {first || second, !first || !second, first != second};
    default:
        // Any other operation, D3DTOP_DISABLE included, counts as the diffuse colour alone.
        return {false, true, true};
    }
}

// The plain program computes T x D, with T = 1 when there is no texture.
bool plainStage(const StageForm& form, bool textured) {
    // Diffuse must take part in either case. With a texture bound D alone fails, because the plain
    // program would multiply the texel in; without one D alone passes, since T is 1.
    return form.plain && form.diffuse && (form.texel || !textured);
}

} // namespace

// Colour and alpha must both reduce to T x D, since the plain programs have no stage settings. The
// only alpha setting they are given is a reference value, so an enabled test must be
// greater-or-equal: modulating texture by diffuse with D3DCMP_GREATEREQUAL qualifies, the same
// draw with D3DCMP_GREATER does not.
bool drawsAsPlain(const DeviceState& state, bool textured) {
    const StageForm colour = stageForm(state.stageState(D3DTSS_COLOROP), state.stageState(D3DTSS_COLORARG1),
                                       state.stageState(D3DTSS_COLORARG2));
    const StageForm alpha = stageForm(state.stageState(D3DTSS_ALPHAOP), state.stageState(D3DTSS_ALPHAARG1),
                                      state.stageState(D3DTSS_ALPHAARG2));
    const bool alphaTestPlain = state.renderState(D3DRS_ALPHATESTENABLE) == 0 ||
                                state.renderState(D3DRS_ALPHAFUNC) == D3DCMP_GREATEREQUAL;
    return plainStage(colour, textured) && plainStage(alpha, textured) && alphaTestPlain;
}

GLPipeline::GLPipeline(bool depthZeroToOne) : depthZeroToOne_(depthZeroToOne) {
    if (!valid()) {
        return;
    }
    // glUniform writes to the program in use, so each one is made current in turn. The value stays
    // with the program, and the depth convention is fixed for the pipeline's life, so once is
    // enough.
    const auto tellDepthRange = [depthZeroToOne](const auto& variant) {
        glUseProgram(variant.program.name);
        glUniform1i(variant.program.depthZeroToOne, depthZeroToOne ? 1 : 0);
    };
    tellDepthRange(general_);
    std::for_each(plain_.begin(), plain_.end(), tellDepthRange);
    std::for_each(scene_.begin(), scene_.end(), tellDepthRange);
    glUseProgram(0);
    // Streamed and indexed draws each have a vertex array of their own, so switching between the
    // two kinds does not disturb the other's attribute pointers.
    glGenVertexArrays(1, &streamArray_);
    glGenVertexArrays(1, &elementArray_);
    glGenSamplers(1, &sampler_);
    // A sampler object bound to the unit overrides the texture's own wrap and filter parameters,
    // so applySampler can keep these modes here and leave the textures alone.
    glBindSampler(0, sampler_);
    glActiveTexture(GL_TEXTURE0);
    // Set once: applyFixedState changes only the blend factors and whether blending is on.
    glBlendEquation(GL_FUNC_ADD);
}

// The context that made these objects must still be current here.
GLPipeline::~GLPipeline() {
    glDeleteSamplers(1, &sampler_);
    glDeleteVertexArrays(1, &elementArray_);
    glDeleteVertexArrays(1, &streamArray_);
}

void GLPipeline::bindTarget(const Target& target) {
    // Read before update overwrites it. ~0u stands for an unknown binding; 0 would not do, because
    // it names the window's framebuffer and the first bind of that would be skipped.
    const unsigned previous = fixed_.target.known ? fixed_.target.value.framebuffer : ~0u;
    if (!fixed_.target.update(target)) {
        return;
    }
    if (previous != target.framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    }
    // glClipControl is not part of GL 3.3, so it is called only when the pipeline was made for
    // zero-to-one depth. The test comes first so that the cached origin changes only together with
    // GL's.
    if (depthZeroToOne_ && fixed_.upperLeftOrigin.update(target.bottomUp)) {
        glClipControl(target.bottomUp ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    }
}

// Direct3D counts rows from the top, a bottom-up target from the bottom. In such a target 480 rows
// high, a rectangle at y 10 with height 100 starts at row 480 - 10 - 100 = 370. The target is the
// one last given to bindTarget.
std::array<int, 4> GLPipeline::targetRect(std::uint32_t x, std::uint32_t y, std::uint32_t width,
                                          std::uint32_t height) const {
    const Target& target = fixed_.target.value;
    const std::uint32_t row = target.bottomUp ? target.height - y - height : y;
    return {static_cast<int>(x), static_cast<int>(row), static_cast<int>(width), static_cast<int>(height)};
}

void GLPipeline::useProgram(unsigned program) {
    if (fixed_.program.update(program)) {
        glUseProgram(program);
    }
}

void GLPipeline::setScissor(const Viewport& rectangle) {
    // The comparison is made after the flip, so an unchanged viewport is still sent again when a
    // target of another height or row order moves it.
    if (fixed_.scissor.update(targetRect(rectangle.x, rectangle.y, rectangle.width, rectangle.height))) {
        const auto& r = fixed_.scissor.value;
        glEnable(GL_SCISSOR_TEST);
        glScissor(r[0], r[1], r[2], r[3]);
    }
}

void GLPipeline::setDepthMask(bool on) {
    if (fixed_.depthMask.update(on)) {
        glDepthMask(on ? GL_TRUE : GL_FALSE);
    }
}

void GLPipeline::clear(const Viewport& rectangle, unsigned mask, std::uint32_t colour, float depth) {
    // Direct3D clears the viewport only, whatever the write masks say.
    setScissor(rectangle);
    if ((mask & GL_DEPTH_BUFFER_BIT) != 0) {
        // glClear obeys the depth mask, so after a draw with depth writes off the clear would
        // leave the depth buffer as it was. Going through the cache lets the next prepare see the
        // change and restore the mask it needs.
        setDepthMask(true);
        if (fixed_.clearDepth.update(depth)) {
            glClearDepth(depth);
        }
    }
    // The mask is tested first so that a depth-only clear does not record a colour that GL was
    // never sent.
    if ((mask & GL_COLOR_BUFFER_BIT) != 0 && fixed_.clearColour.update(colour)) {
        const auto channel = [colour](int shift) {
            return static_cast<float>((colour >> shift) & 0xFF) / 255.0f;
        };
        glClearColor(channel(16), channel(8), channel(0), channel(24));
    }
    const DriverAllocations driver;
    glClear(mask);
}

// Reads layout_ to tell pre-transformed vertices from 3D ones, so prepare must have decoded the
// current vertex format already.
void GLPipeline::applyFixedState(const DeviceState& state, std::uint32_t targetWidth,
                                 std::uint32_t targetHeight, bool depthUntouched) {
    const Viewport& viewport = state.viewport;
    // Direct3D clips pre-transformed vertices to the viewport without transforming them by it.
    setScissor(viewport);
    // Pre-transformed positions are target pixels, so the GL viewport spans the whole target and
    // the scissor alone cuts them. With a 200 x 100 viewport at (100, 50) on a 640 x 480 top-down
    // target, they get (0, 0, 640, 480) and 3D vertices get (100, 50, 200, 100).
    const std::array<int, 4> glViewportRect =
        layout_.pretransformed ? targetRect(0, 0, targetWidth, targetHeight)
                               : targetRect(viewport.x, viewport.y, viewport.width, viewport.height);
    if (fixed_.viewport.update(glViewportRect)) {
        glViewport(glViewportRect[0], glViewportRect[1], glViewportRect[2], glViewportRect[3]);
    }
    // The z of a pre-transformed vertex is already the final depth, so the viewport's range must
    // not scale it a second time.
    const std::array<float, 2> range = layout_.pretransformed
                                           ? std::array<float, 2>{0.0f, 1.0f}
                                           : std::array<float, 2>{viewport.minZ, viewport.maxZ};
    if (fixed_.depthRange.update(range)) {
        glDepthRange(range[0], range[1]);
    }
    // GL writes no depth while the depth test is disabled, whatever the mask says. Dropping the
    // test is therefore right only for draws that would leave the depth buffer unchanged, which
    // the caller vouches for.
    const bool depthTest = state.renderState(D3DRS_ZENABLE) != D3DZB_FALSE && !depthUntouched;
    if (fixed_.depthTest.update(depthTest)) {
        depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    }
    // The function is compared only while the test is on. A change made while it is off stays
    // unrecorded and is sent by the next draw that tests depth; the blend factors below work the
    // same way.
    if (depthTest && fixed_.depthFunction.update(compareFunction(state.renderState(D3DRS_ZFUNC)))) {
        glDepthFunc(fixed_.depthFunction.value);
    }
    setDepthMask(state.renderState(D3DRS_ZWRITEENABLE) != 0);
    const bool blend = state.renderState(D3DRS_ALPHABLENDENABLE) != 0;
    if (fixed_.blend.update(blend)) {
        blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    }
    if (blend && fixed_.blendFunction.update({blendFactor(state.renderState(D3DRS_SRCBLEND)),
                                              blendFactor(state.renderState(D3DRS_DESTBLEND))})) {
        glBlendFunc(fixed_.blendFunction.value[0], fixed_.blendFunction.value[1]);
    }
    // Culling follows the winding as seen on screen: CCW culls what looks counter-clockwise. With y
    // growing downwards GL's counter-clockwise is clockwise on screen.
    const std::uint32_t cullMode = state.renderState(D3DRS_CULLMODE);
    // 0 is no GL winding and stands for culling off. Because it goes through the same cache,
    // turning culling back on sends the enable and the winding again.
    const unsigned frontFace = cullMode == D3DCULL_CCW ? GL_CCW : cullMode == D3DCULL_CW ? GL_CW : 0;
    if (fixed_.cull.update(frontFace)) {
        if (frontFace == 0) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            glFrontFace(frontFace);
        }
    }
}

void GLPipeline::applySampler(const DeviceState& state, unsigned texture) {
    // Texture 0 means none. Making or filling a texture also binds it to this unit, so the cached
    // name must be forgotten then, or a needed bind would be skipped here.
    if (fixed_.texture.update(texture)) {
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    if (fixed_.samplerModes.update({addressMode(state.samplerState(D3DSAMP_ADDRESSU)),
                                    addressMode(state.samplerState(D3DSAMP_ADDRESSV)),
                                    filter(state.samplerState(D3DSAMP_MAGFILTER)),
                                    filter(state.samplerState(D3DSAMP_MINFILTER))})) {
        const auto& modes = fixed_.samplerModes.value;
        glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, modes[0]);
        glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, modes[1]);
        glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, modes[2]);
        glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, modes[3]);
    }
    // Sent whatever the address modes are, so the colour is already in place when a later draw
    // switches to border addressing.
    if (fixed_.borderColour.update(state.samplerState(D3DSAMP_BORDERCOLOR))) {
        const glm::vec4 border = colourOf(fixed_.borderColour.value);
        glSamplerParameterfv(sampler_, GL_TEXTURE_BORDER_COLOR, glm::value_ptr(border));
    }
}

namespace {

// Clip space is 2 units across the viewport, so a pixel is 2 / width and half of one is 1 / width:
// about 0.0016 at 640. The viewport must not have a zero width or height.
GLPipeline::TransformUniforms transformUniformsOf(const DeviceState& state) {
    // Half a pixel of the viewport, so 3D rasterises on Direct3D's pixel centres too.
    return {state.world, state.view, state.projection,
            glm::vec2(1.0f / static_cast<float>(state.viewport.width),
                      1.0f / static_cast<float>(state.viewport.height))};
}

// Linear vertex fog, the only fog drawn.
bool fogOn(const DeviceState& state) {
    return state.renderState(D3DRS_FOGENABLE) != 0 && state.renderState(D3DRS_FOGTABLEMODE) == D3DFOG_NONE &&
           state.renderState(D3DRS_FOGVERTEXMODE) == D3DFOG_LINEAR;
}

GLPipeline::LightingUniforms lightingUniformsOf(const DeviceState& state, const VertexLayout& layout) {
    GLPipeline::LightingUniforms u;
    u.lighting = state.renderState(D3DRS_LIGHTING) != 0 ? 1 : 0;
    u.globalAmbient = glm::vec3(colourOf(state.renderState(D3DRS_AMBIENT)));
    u.materialDiffuse = colourOf(state.material.diffuse);
    u.materialAmbient = colourOf(state.material.ambient);
    u.materialEmissive = colourOf(state.material.emissive);
    // A colour source other than the material counts only when the vertex has that colour.
    const bool vertexColours = state.renderState(D3DRS_COLORVERTEX) != 0 && layout.diffuseOffset >= 0;
    // Only D3DMCS_COLOR1 counts as a vertex source; a source of D3DMCS_COLOR2 gives 0, the
    // material.
    const auto fromVertex = [&](RenderState source) {
        return vertexColours && state.renderState(source) == D3DMCS_COLOR1 ? 1 : 0;
    };
    u.vertexColourSource =
        glm::ivec3(fromVertex(D3DRS_DIFFUSEMATERIALSOURCE), fromVertex(D3DRS_AMBIENTMATERIALSOURCE),
                   fromVertex(D3DRS_EMISSIVEMATERIALSOURCE));
    // Every enabled index must have an entry in lights, because at throws when there is none.
    for (std::uint32_t index : state.enabledLights) {
        const Light& light = state.lights.at(index);
        // The limit is checked before the arrays are written, so directional lights beyond
        // maxLights are left out. Skipped lights take no slot: a point light followed by two
        // directional ones fills slots 0 and 1.
        if (light.type != D3DLIGHT_DIRECTIONAL || u.lightCount == GLPipeline::LightingUniforms::maxLights) {
            continue; // only directional lights are drawn
        }
        // Direct3D stores the way the light travels; negated, the vector points towards the light.
        // The direction must not be zero, as it cannot be normalised.
        u.direction[u.lightCount] =
            -glm::normalize(glm::vec3(light.direction.x, light.direction.y, light.direction.z));
        u.diffuse[u.lightCount] = glm::vec3(colourOf(light.diffuse));
        u.ambient[u.lightCount] = glm::vec3(colourOf(light.ambient));
        ++u.lightCount;
    }
    u.fog = fogOn(state) ? 1 : 0;
    // Render states are 32-bit integers, and the fog distances are floats stored in them bit for
    // bit: 0x3F800000 means 1.0, so a numeric conversion would be wrong.
    u.fogStart = bitsFloat(state.renderState(D3DRS_FOGSTART));
    u.fogEnd = bitsFloat(state.renderState(D3DRS_FOGEND));
    return u;
}

GLPipeline::PixelUniforms pixelUniformsOf(const DeviceState& state, bool textured) {
    const auto stage = [&state](TextureStageState op, TextureStageState arg1, TextureStageState arg2) {
        return glm::ivec3(state.stageState(op), state.stageState(arg1), state.stageState(arg2));
    };
    // The values follow the order of the struct's fields. The alpha reference keeps its 0 to 255
    // scale, so 0x80 becomes 128.0, while the fog colour is scaled to 0 to 1.
    return {textured ? 1 : 0,
            stage(D3DTSS_COLOROP, D3DTSS_COLORARG1, D3DTSS_COLORARG2),
            stage(D3DTSS_ALPHAOP, D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2),
            state.renderState(D3DRS_ALPHATESTENABLE) != 0 ? 1 : 0,
            static_cast<int>(state.renderState(D3DRS_ALPHAFUNC)),
            static_cast<float>(state.renderState(D3DRS_ALPHAREF) & 0xFF),
            glm::vec3(colourOf(state.renderState(D3DRS_FOGCOLOR)))};
}

} // namespace

// Serves the general program and the scene programs alike. The variant's program must be in use,
// since glUniform writes to the current one. Uniform values belong to a program, so each variant
// carries its own caches, and one that was idle for a while catches up when it is next used.
void GLPipeline::applyGeneralUniforms(const DeviceState& state, SceneVariant& variant, bool textured,
                                      std::uint32_t targetWidth, std::uint32_t targetHeight) {
    const GeneralProgram& at = variant.program;
    if (variant.frame.update({layout_.pretransformed ? 1 : 0, glm::vec2(static_cast<float>(targetWidth),
                                                                        static_cast<float>(targetHeight))})) {
        glUniform1i(at.pretransformed, variant.frame.value.pretransformed);
        glUniform2fv(at.targetSize, 1, glm::value_ptr(variant.frame.value.targetSize));
    }
    // Pre-transformed draws leave the matrices, lighting and fog alone, in GL and in the caches,
    // so a 3D draw after them sends only what really changed.
    if (!layout_.pretransformed) {
        if (variant.transform.update(transformUniformsOf(state))) {
            const TransformUniforms& u = variant.transform.value;
            glUniformMatrix4fv(at.world, 1, GL_FALSE, glm::value_ptr(u.world));
            glUniformMatrix4fv(at.view, 1, GL_FALSE, glm::value_ptr(u.view));
            glUniformMatrix4fv(at.projection, 1, GL_FALSE, glm::value_ptr(u.projection));
            // The inverse transpose keeps normals perpendicular to their surfaces under uneven
            // scaling: a world scale of (2, 1, 1) gives (0.5, 1, 1). Only the world matrix enters,
            // so normals end up in world space, where the light directions are too.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(u.world)));
            glUniformMatrix3fv(at.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform2fv(at.pixelShift, 1, glm::value_ptr(u.pixelShift));
        }
        if (variant.lighting.update(lightingUniformsOf(state, layout_))) {
            const LightingUniforms& u = variant.lighting.value;
            glUniform1i(at.lighting, u.lighting);
            glUniform3fv(at.globalAmbient, 1, glm::value_ptr(u.globalAmbient));
            glUniform4fv(at.materialDiffuse, 1, glm::value_ptr(u.materialDiffuse));
            glUniform4fv(at.materialAmbient, 1, glm::value_ptr(u.materialAmbient));
            glUniform4fv(at.materialEmissive, 1, glm::value_ptr(u.materialEmissive));
            glUniform3iv(at.vertexColourSource, 1, glm::value_ptr(u.vertexColourSource));
            glUniform1i(at.lightCount, u.lightCount);
            // Only the filled slots are sent. With no lights the count is 0 and GL leaves the
            // arrays as they are.
            glUniform3fv(at.lightDirection, u.lightCount, glm::value_ptr(u.direction[0]));
            glUniform3fv(at.lightDiffuse, u.lightCount, glm::value_ptr(u.diffuse[0]));
            glUniform3fv(at.lightAmbient, u.lightCount, glm::value_ptr(u.ambient[0]));
            glUniform1i(at.fog, u.fog);
            glUniform1f(at.fogStart, u.fogStart);
            glUniform1f(at.fogEnd, u.fogEnd);
        }
    }
    if (variant.pixel.update(pixelUniformsOf(state, textured))) {
        const PixelUniforms& u = variant.pixel.value;
        glUniform1i(at.textured, u.textured);
        glUniform3iv(at.colourStage, 1, glm::value_ptr(u.colourStage));
        glUniform3iv(at.alphaStage, 1, glm::value_ptr(u.alphaStage));
        glUniform1i(at.alphaTest, u.alphaTest);
        glUniform1i(at.alphaFunction, u.alphaFunction);
        glUniform1f(at.alphaReference, u.alphaReference);
        glUniform3fv(at.fogColour, 1, glm::value_ptr(u.fogColour));
    }
}

// Needs the variant's program in use. The alpha reference is the low byte of the render state on a
// 0 to 255 scale, the same as in the general program.
void GLPipeline::applyPlainUniforms(const DeviceState& state, PlainVariant& variant,
                                    std::uint32_t targetWidth, std::uint32_t targetHeight) {
    const PlainUniforms next{glm::vec2(static_cast<float>(targetWidth), static_cast<float>(targetHeight)),
                             static_cast<float>(state.renderState(D3DRS_ALPHAREF) & 0xFF)};
    if (variant.uniforms.update(next)) {
        glUniform2fv(variant.program.targetSize, 1, glm::value_ptr(next.targetSize));
        glUniform1f(variant.program.alphaReference, next.alphaReference);
    }
}

void GLPipeline::prepare(const DeviceState& state, const DrawFacts& facts, std::uint32_t targetWidth,
                         std::uint32_t targetHeight) {
    // A size of 0 marks a layout not decoded yet. Without that test a first draw whose format
    // equals the initial fvf_ would use an empty layout.
    if (fvf_ != state.fvf || layout_.size == 0) {
        fvf_ = state.fvf;
        layout_ = VertexLayout::of(state.fvf);
    }
    applyFixedState(state, targetWidth, targetHeight, facts.depthUntouched);
    applySampler(state, facts.texture);
    const bool textured = facts.texture != 0;
    const bool plain = facts.specialised && drawsAsPlain(state, textured);
    // An idle test cannot change the picture, so the draw may take a program variant without it.
    // The general program ignores this and follows the render state.
    const bool alphaTest = state.renderState(D3DRS_ALPHATESTENABLE) != 0 && !facts.alphaTestIdle;
    if (plain && layout_.pretransformed) {
        // The texture adds 2 and the alpha test 1: textured with a test is variant 3, untextured
        // without one is variant 0.
        PlainVariant& variant = plain_[(textured ? 2 : 0) + (alphaTest ? 1 : 0)];
        useProgram(variant.program.name);
        applyPlainUniforms(state, variant, targetWidth, targetHeight);
        return;
    }
    // The texture adds 4, the alpha test 2 and fog 1, so a textured, fogged draw without a test
    // uses scene_[5]. Whatever is not plain, pre-transformed or 3D, goes to the general program.
    SceneVariant& variant =
        plain ? scene_[(textured ? 4 : 0) + (alphaTest ? 2 : 0) + (fogOn(state) ? 1 : 0)] : general_;
    useProgram(variant.program.name);
    applyGeneralUniforms(state, variant, textured, targetWidth, targetHeight);
}

void GLPipeline::bindAttributes(unsigned vertexArray, GLCached<AttributeKey>& bound,
                                const AttributeKey& key) {
    // The vertex array must be bound first, because the attribute calls below are recorded in
    // whichever one is bound. The bound argument has to be that array's own cache; when its key
    // matches, the array already holds the right pointers. The key's vertex format stands for
    // layout_.
    if (fixed_.vertexArray.update(vertexArray)) {
        glBindVertexArray(vertexArray);
    }
    if (!bound.update(key)) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, key.buffer);
    // With a buffer bound, GL takes the pointer as a byte offset into it: a stream offset of 20
    // and a colour at 12 give 32.
    const auto pointer = [&key](std::int32_t offset) {
        return reinterpret_cast<const void*>(key.offset + offset);
    };
    const auto gap = static_cast<GLsizei>(key.stride);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, static_cast<GLint>(layout_.positionSize), GL_FLOAT, GL_FALSE, gap, pointer(0));
    if (layout_.normalOffset >= 0) {
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, gap, pointer(layout_.normalOffset));
    } else {
        glDisableVertexAttribArray(1);
        // The zero normal has a dot product of 0 with any light direction.
        glVertexAttrib3f(1, 0.0f, 0.0f, 0.0f);
    }
    if (layout_.diffuseOffset >= 0) {
        // Colours are stored B, G, R, A like Direct3D's.
        glEnableVertexAttribArray(2);
        // GL accepts GL_BGRA as a size for bytes only with normalising on, which also maps 0 to
        // 255 onto 0 to 1.
        glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, gap, pointer(layout_.diffuseOffset));
    } else {
        glDisableVertexAttribArray(2);
        // White is the neutral factor: multiplied with a texel it leaves the texel unchanged.
        glVertexAttrib4f(2, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    if (layout_.texCoordOffset >= 0) {
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, gap, pointer(layout_.texCoordOffset));
    } else {
        glDisableVertexAttribArray(3);
        glVertexAttrib2f(3, 0.0f, 0.0f);
    }
}

std::uint32_t GLPipeline::stream(const void* vertices, std::uint32_t bytes, std::uint32_t stride) {
    return stream_.upload(vertices, bytes, stride);
}

void GLPipeline::drawStreamed(PrimitiveType type, std::uint32_t first, std::uint32_t vertexCount,
                              std::uint32_t stride) {
    // The attribute offset stays 0, and first, counted in vertices from the start of the buffer,
    // picks the data. Successive draws with the same stride and format thus share a key and need
    // no new pointers.
    bindAttributes(streamArray_, streamAttributes_, {stream_.name(), 0, stride, fvf_});
    const DriverAllocations driver;
    glDrawArrays(primitiveMode(type), static_cast<GLint>(first), static_cast<GLsizei>(vertexCount));
}

void GLPipeline::drawElements(PrimitiveType type, std::int32_t baseVertex, std::uint32_t startIndex,
                              std::uint32_t indexCount, unsigned vertexBuffer, std::uint32_t offset,
                              std::uint32_t stride, unsigned indexBuffer, std::uint32_t indexSize) {
    bindAttributes(elementArray_, elementAttributes_, {vertexBuffer, offset, stride, fvf_});
    // The index buffer binding is stored in the bound vertex array, so this must follow
    // bindAttributes; earlier it could land in the streamed draws' array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const DriverAllocations driver;
    // GL wants the start as a byte offset: index 300 of 2-byte indices is 600. Widening startIndex
    // first keeps the product from overflowing 32 bits on 64-bit builds. GL adds baseVertex to
    // each index itself, so a new base leaves the attribute pointers untouched.
    glDrawElementsBaseVertex(primitiveMode(type), static_cast<GLsizei>(indexCount),
                             indexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                             reinterpret_cast<const void*>(std::uintptr_t{startIndex} * indexSize),
                             baseVertex);
}

} // namespace platform::gfx

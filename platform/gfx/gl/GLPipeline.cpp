#include "platform/gfx/gl/GLPipeline.h"

#include "platform/gfx/gl/DriverAllocations.h"

#include <algorithm>
#include <cstdio>
#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace platform::gfx {
namespace {

constexpr int kMaxLights = 8;

constexpr const char* vertexShader = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aDiffuse;
layout(location = 3) in vec2 aTexCoord;

uniform bool uPretransformed;
uniform vec2 uTargetSize;
uniform bool uDepthZeroToOne;
uniform mat4 uWorld;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec2 uPixelShift;
uniform bool uLighting;
uniform mat3 uNormalMatrix;
uniform vec3 uGlobalAmbient;
uniform vec4 uMaterialDiffuse;
uniform vec4 uMaterialAmbient;
uniform vec4 uMaterialEmissive;
uniform bvec3 uVertexColourSource; // diffuse, ambient, emissive come from the vertex colour
uniform int uLightCount;
uniform vec3 uLightDirection[8];   // towards the light
uniform vec3 uLightDiffuse[8];
uniform vec3 uLightAmbient[8];
uniform bool uFog;
uniform float uFogStart;
uniform float uFogEnd;

out vec4 vDiffuse;
out vec2 vTexCoord;
out float vFog;

vec4 lit() {
    vec4 md = uVertexColourSource.x ? aDiffuse : uMaterialDiffuse;
    vec4 ma = uVertexColourSource.y ? aDiffuse : uMaterialAmbient;
    vec4 me = uVertexColourSource.z ? aDiffuse : uMaterialEmissive;
    vec3 normal = uNormalMatrix * aNormal;
    vec3 ambient = uGlobalAmbient;
    vec3 diffuse = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        ambient += uLightAmbient[i];
        diffuse += uLightDiffuse[i] * max(dot(normal, uLightDirection[i]), 0.0);
    }
    return vec4(clamp(me.rgb + ma.rgb * ambient + md.rgb * diffuse, 0.0, 1.0), md.a);
}

float fogFactor(float depth) {
    if (uFogEnd == uFogStart) {
        return depth < uFogEnd ? 1.0 : 0.0;
    }
    return clamp((uFogEnd - depth) / (uFogEnd - uFogStart), 0.0, 1.0);
}

// The back buffer is stored top row first: GL's window y is Direct3D's screen y, so GL's fill rule
// settles a pixel centre on an edge as Direct3D's top-left rule does.
void main() {
    vTexCoord = aTexCoord;
    if (uPretransformed) {
        // Direct3D's pixel centres are on whole coordinates, GL's half a pixel further.
        float w = aPosition.w != 0.0 ? 1.0 / aPosition.w : 1.0;
        vec2 ndc = (aPosition.xy + 0.5) * 2.0 / uTargetSize - 1.0;
        float z = uDepthZeroToOne ? aPosition.z : aPosition.z * 2.0 - 1.0;
        gl_Position = vec4(ndc, z, 1.0) * w;
        vDiffuse = aDiffuse;
        vFog = 1.0;
        return;
    }
    vec4 eye = uView * (uWorld * vec4(aPosition.xyz, 1.0));
    vec4 clip = uProjection * eye;
    clip.y = -clip.y;
    clip.xy += uPixelShift * clip.w;
    if (!uDepthZeroToOne) {
        clip.z = 2.0 * clip.z - clip.w;
    }
    gl_Position = clip;
    vDiffuse = uLighting ? lit() : aDiffuse;
    vFog = uFog ? fogFactor(eye.z) : 1.0;
}
)";

constexpr const char* fragmentShader = R"(#version 330 core
in vec4 vDiffuse;
in vec2 vTexCoord;
in float vFog;

uniform sampler2D uTexture;
uniform bool uTextured;
uniform ivec3 uColourStage; // operation, argument 1, argument 2
uniform ivec3 uAlphaStage;
uniform bool uAlphaTest;
uniform int uAlphaFunction;
uniform float uAlphaReference;
uniform vec3 uFogColour;

out vec4 fragColour;

vec4 argument(int source, vec4 texel) {
    return (source & 15) == 2 ? texel : vDiffuse; // texture, else diffuse (current is diffuse at stage 0)
}

vec4 combine(ivec3 stage, vec4 texel) {
    if (stage.x == 2) {
        return argument(stage.y, texel);
    }
    if (stage.x == 3) {
        return argument(stage.z, texel);
    }
    if (stage.x == 4) {
        return argument(stage.y, texel) * argument(stage.z, texel);
    }
    return vDiffuse;
}

bool alphaPasses(float alpha) {
    float a = floor(alpha * 255.0 + 0.5);
    switch (uAlphaFunction) {
    case 1: return false;
    case 2: return a < uAlphaReference;
    case 3: return a == uAlphaReference;
    case 4: return a <= uAlphaReference;
    case 5: return a > uAlphaReference;
    case 6: return a != uAlphaReference;
    case 7: return a >= uAlphaReference;
    default: return true;
    }
}

void main() {
    vec4 texel = uTextured ? texture(uTexture, vTexCoord) : vec4(1.0);
    vec3 colour = combine(uColourStage, texel).rgb;
    float alpha = combine(uAlphaStage, texel).a;
    if (uAlphaTest && !alphaPasses(alpha)) {
        discard;
    }
    fragColour = vec4(mix(uFogColour, colour, vFog), alpha);
}
)";

GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "gfx: shader compilation failed: %s\n", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint link() {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentShader);
    GLuint program = 0;
    if (vertex != 0 && fragment != 0) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            glDeleteProgram(program);
            program = 0;
        }
    }
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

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
    case D3DBLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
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

} // namespace

struct GLPipeline::Locations {
    explicit Locations(GLuint program) {
        const auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
        pretransformed = at("uPretransformed");
        targetSize = at("uTargetSize");
        depthZeroToOne = at("uDepthZeroToOne");
        world = at("uWorld");
        view = at("uView");
        projection = at("uProjection");
        pixelShift = at("uPixelShift");
        lighting = at("uLighting");
        normalMatrix = at("uNormalMatrix");
        globalAmbient = at("uGlobalAmbient");
        materialDiffuse = at("uMaterialDiffuse");
        materialAmbient = at("uMaterialAmbient");
        materialEmissive = at("uMaterialEmissive");
        vertexColourSource = at("uVertexColourSource");
        lightCount = at("uLightCount");
        lightDirection = at("uLightDirection");
        lightDiffuse = at("uLightDiffuse");
        lightAmbient = at("uLightAmbient");
        fog = at("uFog");
        fogStart = at("uFogStart");
        fogEnd = at("uFogEnd");
        texture = at("uTexture");
        textured = at("uTextured");
        colourStage = at("uColourStage");
        alphaStage = at("uAlphaStage");
        alphaTest = at("uAlphaTest");
        alphaFunction = at("uAlphaFunction");
        alphaReference = at("uAlphaReference");
        fogColour = at("uFogColour");
    }
    GLint pretransformed, targetSize, depthZeroToOne, world, view, projection, pixelShift;
    GLint lighting, normalMatrix, globalAmbient, materialDiffuse, materialAmbient, materialEmissive;
    GLint vertexColourSource, lightCount, lightDirection, lightDiffuse, lightAmbient;
    GLint fog, fogStart, fogEnd, texture, textured, colourStage, alphaStage;
    GLint alphaTest, alphaFunction, alphaReference, fogColour;
};

GLPipeline::GLPipeline(bool depthZeroToOne) : depthZeroToOne_(depthZeroToOne) {
    program_ = link();
    if (program_ == 0) {
        return;
    }
    locations_ = new Locations(program_);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &streamBuffer_);
    glGenSamplers(1, &sampler_);
}

GLPipeline::~GLPipeline() {
    delete locations_;
    glDeleteSamplers(1, &sampler_);
    glDeleteBuffers(1, &streamBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
}

void GLPipeline::applyFixedState(const DeviceState& state, std::uint32_t targetWidth,
                                 std::uint32_t targetHeight) {
    // Rows run top down, so the viewport's rectangle is GL's as it is.
    const Viewport& viewport = state.viewport;
    const auto x = static_cast<GLint>(viewport.x), y = static_cast<GLint>(viewport.y);
    const auto width = static_cast<GLsizei>(viewport.width), height = static_cast<GLsizei>(viewport.height);
    // Direct3D clips pre-transformed vertices to the viewport without transforming them by it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    if (layout_.pretransformed) {
        glViewport(0, 0, static_cast<GLsizei>(targetWidth), static_cast<GLsizei>(targetHeight));
        glDepthRange(0.0, 1.0);
    } else {
        glViewport(x, y, width, height);
        glDepthRange(viewport.minZ, viewport.maxZ);
    }
    if (state.renderState(D3DRS_ZENABLE) != D3DZB_FALSE) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(compareFunction(state.renderState(D3DRS_ZFUNC)));
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(state.renderState(D3DRS_ZWRITEENABLE) != 0 ? GL_TRUE : GL_FALSE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (state.renderState(D3DRS_ALPHABLENDENABLE) != 0) {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(blendFactor(state.renderState(D3DRS_SRCBLEND)),
                    blendFactor(state.renderState(D3DRS_DESTBLEND)));
    } else {
        glDisable(GL_BLEND);
    }
    // Culling follows the winding as seen on screen: CCW culls what looks counter-clockwise. With y
    // growing downwards GL's counter-clockwise is clockwise on screen.
    const std::uint32_t cull = state.renderState(D3DRS_CULLMODE);
    if (cull == D3DCULL_CW || cull == D3DCULL_CCW) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(cull == D3DCULL_CCW ? GL_CCW : GL_CW);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

void GLPipeline::applySampler(const DeviceState& state, unsigned texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(0, sampler_);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, addressMode(state.samplerState(D3DSAMP_ADDRESSU)));
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, addressMode(state.samplerState(D3DSAMP_ADDRESSV)));
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, filter(state.samplerState(D3DSAMP_MAGFILTER)));
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, filter(state.samplerState(D3DSAMP_MINFILTER)));
    const glm::vec4 border = colourOf(state.samplerState(D3DSAMP_BORDERCOLOR));
    glSamplerParameterfv(sampler_, GL_TEXTURE_BORDER_COLOR, glm::value_ptr(border));
}

void GLPipeline::applyTransformUniforms(const DeviceState& state) {
    const Locations& at = *locations_;
    glUniformMatrix4fv(at.world, 1, GL_FALSE, glm::value_ptr(state.world));
    glUniformMatrix4fv(at.view, 1, GL_FALSE, glm::value_ptr(state.view));
    glUniformMatrix4fv(at.projection, 1, GL_FALSE, glm::value_ptr(state.projection));
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(state.world)));
    glUniformMatrix3fv(at.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    // Half a pixel of the viewport, so 3D rasterises on Direct3D's pixel centres too.
    glUniform2f(at.pixelShift, 1.0f / static_cast<float>(state.viewport.width),
                1.0f / static_cast<float>(state.viewport.height));
}

void GLPipeline::applyLightingUniforms(const DeviceState& state) {
    const Locations& at = *locations_;
    glUniform1i(at.lighting, state.renderState(D3DRS_LIGHTING) != 0 ? 1 : 0);
    glUniform3fv(at.globalAmbient, 1, glm::value_ptr(glm::vec3(colourOf(state.renderState(D3DRS_AMBIENT)))));
    glUniform4fv(at.materialDiffuse, 1, glm::value_ptr(colourOf(state.material.diffuse)));
    glUniform4fv(at.materialAmbient, 1, glm::value_ptr(colourOf(state.material.ambient)));
    glUniform4fv(at.materialEmissive, 1, glm::value_ptr(colourOf(state.material.emissive)));
    // A colour source other than the material counts only when the vertex has that colour.
    const bool vertexColours = state.renderState(D3DRS_COLORVERTEX) != 0 && layout_.diffuseOffset >= 0;
    const auto fromVertex = [&](RenderState source) {
        return vertexColours && state.renderState(source) == D3DMCS_COLOR1 ? 1 : 0;
    };
    glUniform3i(at.vertexColourSource, fromVertex(D3DRS_DIFFUSEMATERIALSOURCE),
                fromVertex(D3DRS_AMBIENTMATERIALSOURCE), fromVertex(D3DRS_EMISSIVEMATERIALSOURCE));
    glm::vec3 directions[kMaxLights], diffuse[kMaxLights], ambient[kMaxLights];
    int count = 0;
    for (std::uint32_t index : state.enabledLights) {
        const Light& light = state.lights.at(index);
        if (light.type != D3DLIGHT_DIRECTIONAL || count == kMaxLights) {
            continue; // only directional lights are drawn
        }
        directions[count] =
            -glm::normalize(glm::vec3(light.direction.x, light.direction.y, light.direction.z));
        diffuse[count] = glm::vec3(colourOf(light.diffuse));
        ambient[count] = glm::vec3(colourOf(light.ambient));
        ++count;
    }
    glUniform1i(at.lightCount, count);
    glUniform3fv(at.lightDirection, count, glm::value_ptr(directions[0]));
    glUniform3fv(at.lightDiffuse, count, glm::value_ptr(diffuse[0]));
    glUniform3fv(at.lightAmbient, count, glm::value_ptr(ambient[0]));
    const bool fog = state.renderState(D3DRS_FOGENABLE) != 0 &&
                     state.renderState(D3DRS_FOGTABLEMODE) == D3DFOG_NONE &&
                     state.renderState(D3DRS_FOGVERTEXMODE) == D3DFOG_LINEAR;
    glUniform1i(at.fog, fog ? 1 : 0);
    glUniform1f(at.fogStart, bitsFloat(state.renderState(D3DRS_FOGSTART)));
    glUniform1f(at.fogEnd, bitsFloat(state.renderState(D3DRS_FOGEND)));
}

void GLPipeline::applyPixelUniforms(const DeviceState& state, bool textured) {
    const Locations& at = *locations_;
    glUniform1i(at.texture, 0);
    glUniform1i(at.textured, textured ? 1 : 0);
    const auto stage = [&state](TextureStageState op, TextureStageState arg1, TextureStageState arg2) {
        return glm::ivec3(state.stageState(op), state.stageState(arg1), state.stageState(arg2));
    };
    glUniform3iv(at.colourStage, 1,
                 glm::value_ptr(stage(D3DTSS_COLOROP, D3DTSS_COLORARG1, D3DTSS_COLORARG2)));
    glUniform3iv(at.alphaStage, 1, glm::value_ptr(stage(D3DTSS_ALPHAOP, D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2)));
    glUniform1i(at.alphaTest, state.renderState(D3DRS_ALPHATESTENABLE) != 0 ? 1 : 0);
    glUniform1i(at.alphaFunction, static_cast<GLint>(state.renderState(D3DRS_ALPHAFUNC)));
    glUniform1f(at.alphaReference, static_cast<float>(state.renderState(D3DRS_ALPHAREF) & 0xFF));
    glUniform3fv(at.fogColour, 1, glm::value_ptr(glm::vec3(colourOf(state.renderState(D3DRS_FOGCOLOR)))));
}

void GLPipeline::prepare(const DeviceState& state, unsigned texture, std::uint32_t targetWidth,
                         std::uint32_t targetHeight) {
    layout_ = VertexLayout::of(state.fvf);
    glUseProgram(program_);
    applyFixedState(state, targetWidth, targetHeight);
    applySampler(state, texture);
    const Locations& at = *locations_;
    glUniform1i(at.pretransformed, layout_.pretransformed ? 1 : 0);
    glUniform2f(at.targetSize, static_cast<float>(targetWidth), static_cast<float>(targetHeight));
    glUniform1i(at.depthZeroToOne, depthZeroToOne_ ? 1 : 0);
    applyTransformUniforms(state);
    applyLightingUniforms(state);
    applyPixelUniforms(state, texture != 0);
}

void GLPipeline::bindAttributes(std::uint32_t stride, std::uintptr_t base) {
    const auto pointer = [base](std::int32_t offset) { return reinterpret_cast<const void*>(base + offset); };
    const auto gap = static_cast<GLsizei>(stride);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, static_cast<GLint>(layout_.positionSize), GL_FLOAT, GL_FALSE, gap, pointer(0));
    if (layout_.normalOffset >= 0) {
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, gap, pointer(layout_.normalOffset));
    } else {
        glDisableVertexAttribArray(1);
        glVertexAttrib3f(1, 0.0f, 0.0f, 0.0f);
    }
    if (layout_.diffuseOffset >= 0) {
        // Colours are stored B, G, R, A like Direct3D's.
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, gap, pointer(layout_.diffuseOffset));
    } else {
        glDisableVertexAttribArray(2);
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

void GLPipeline::drawArrays(PrimitiveType type, std::uint32_t vertexCount, const void* vertices,
                            std::uint32_t stride) {
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::size_t{vertexCount} * stride), vertices,
                 GL_STREAM_DRAW);
    bindAttributes(stride, 0);
    const DriverAllocations driver;
    glDrawArrays(primitiveMode(type), 0, static_cast<GLsizei>(vertexCount));
}

void GLPipeline::drawElements(PrimitiveType type, std::int32_t baseVertex, std::uint32_t startIndex,
                              std::uint32_t indexCount, unsigned vertexBuffer, std::uint32_t offset,
                              std::uint32_t stride, unsigned indexBuffer, std::uint32_t indexSize) {
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    bindAttributes(stride, offset);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const DriverAllocations driver;
    glDrawElementsBaseVertex(primitiveMode(type), static_cast<GLsizei>(indexCount),
                             indexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                             reinterpret_cast<const void*>(std::uintptr_t{startIndex} * indexSize),
                             baseVertex);
}

} // namespace platform::gfx

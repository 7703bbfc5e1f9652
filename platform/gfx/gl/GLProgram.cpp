/*
 * Holds the GLSL sources of the pipeline and turns them into linked programs whose uniform
 * locations are looked up once. Two vertex stages are paired with two pixel stages; the plain
 * pixel source is cut down by defines, so each of its variants is a program of its own. A
 * constructor goes through build, link and compile, and a failure at any step comes back as
 * program name 0, which callers can test. Construction and destruction need the GL context to be
 * current, because both call GL directly.
 */
#include "platform/gfx/gl/GLProgram.h"

#include <cstdio>
#include <epoxy/gl.h>

namespace platform::gfx {
namespace {

// Pre-transformed positions carry 1/w in w, so multiplying by its reciprocal restores clip w and
// keeps interpolation perspective correct; 0 counts as w = 1. On an 800 wide target x = 0 lands at
// window x 0.5, the first pixel's centre. The transformed path negates y because its y grows
// upwards, while pre-transformed y already grows downwards. The pixel shift is scaled by clip.w so
// that it survives the perspective divide unchanged. Fog from 10 to 50 at depth 20 gives 30 / 40 =
// 0.75; equal limits become a step, avoiding a division by zero. uLightCount must not exceed 8,
// the size of the light arrays.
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

// Stage operation 2 selects the first argument, 3 the second, 4 multiplies them, and any other
// passes the vertex colour through. The mask 15 drops the higher bits of an argument before it is
// compared. Without a texture the texel is white, so a multiply leaves the other argument as it
// is. Alpha is rounded to 0..255 before the test, so 0.5 becomes 128 and the reference has to be
// given on that scale. The test comes before fog, and fog mixes the colour but leaves alpha alone.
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

// preamble: lines put before the source (the version line and defines of a variant), or empty.
GLuint compile(GLenum type, const char* source, const char* preamble = "") {
    const GLuint shader = glCreateShader(type);
    // GL joins the two strings into one source. GLSL wants the version line ahead of everything
    // but blanks and comments, so a source without one needs it in the preamble, and a source that
    // has its own must get an empty preamble.
    const char* sources[] = {preamble, source};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        // The log buffer is cleared and GL terminates what it writes, so a longer log is cut short
        // but still prints as a string.
        std::fprintf(stderr, "gfx: shader compilation failed: %s\n", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Both stages are compiled before either result is checked, so errors in both are reported in one
// run. The preamble goes to the fragment stage alone; the vertex source must be complete in
// itself.
GLuint link(const char* vertexSource, const char* fragmentSource, const char* fragmentPreamble) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, fragmentPreamble);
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
    // An attached shader is merely marked here and lives until its program is deleted, so a linked
    // program keeps working. GL ignores the name 0, so a stage that failed to compile needs no
    // check.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

// Pre-transformed 2D: texture x colour and the alpha test "at least the reference", the same
// arithmetic as the general program for those states.
constexpr const char* plainVertexShader = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 2) in vec4 aDiffuse;
layout(location = 3) in vec2 aTexCoord;

uniform vec2 uTargetSize;
uniform bool uDepthZeroToOne;

out vec4 vDiffuse;
out vec2 vTexCoord;

void main() {
    vTexCoord = aTexCoord;
    vDiffuse = aDiffuse;
    float w = aPosition.w != 0.0 ? 1.0 / aPosition.w : 1.0;
    vec2 ndc = (aPosition.xy + 0.5) * 2.0 / uTargetSize - 1.0;
    float z = uDepthZeroToOne ? aPosition.z : aPosition.z * 2.0 - 1.0;
    gl_Position = vec4(ndc, z, 1.0) * w;
}
)";

// Without a texture the colour alone; the alpha test only where it can discard something. The
// variants are separate programs, so a software rasteriser sees the simplest shader for each draw.
constexpr const char* plainFragmentShader = R"(
in vec4 vDiffuse;
in vec2 vTexCoord;
#ifdef FOG
in float vFog;
uniform vec3 uFogColour;
#endif

uniform sampler2D uTexture;
uniform float uAlphaReference;

out vec4 fragColour;

void main() {
#ifdef TEXTURED
    vec4 colour = texture(uTexture, vTexCoord) * vDiffuse;
#else
    vec4 colour = vDiffuse;
#endif
#ifdef ALPHA_TEST
    if (floor(colour.a * 255.0 + 0.5) < uAlphaReference) {
        discard;
    }
#endif
#ifdef FOG
    colour.rgb = mix(uFogColour, colour.rgb, vFog);
#endif
    fragColour = colour;
}
)";

// Links the program and points its sampler at unit 0.
GLuint build(const char* vertexSource, const char* fragmentSource, const char* fragmentPreamble = "") {
    const GLuint program = link(vertexSource, fragmentSource, fragmentPreamble);
    if (program != 0) {
        // glUniform1i writes to the current program, hence the bind around it. Afterwards no
        // program is current, so a cached idea of the bound program is stale after a build. Where
        // the sampler was dropped as unused, its location is -1 and GL ignores the write.
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
        glUseProgram(0);
    }
    return program;
}

// The version line and the defines of a plain pixel stage.
const char* plainPreamble(const PlainForm& form) {
    // Indexed by textured, alpha test and fog in that order: a textured form with fog but no alpha
    // test reads [1][0][1], which defines TEXTURED and FOG. The strings are literals, so the
    // returned pointer stays valid.
    static constexpr const char* preambles[2][2][2] = {
        {{"#version 330 core\n", "#version 330 core\n#define FOG\n"},
         {"#version 330 core\n#define ALPHA_TEST\n", "#version 330 core\n#define ALPHA_TEST\n#define FOG\n"}},
        {{"#version 330 core\n#define TEXTURED\n", "#version 330 core\n#define TEXTURED\n#define FOG\n"},
         {"#version 330 core\n#define TEXTURED\n#define ALPHA_TEST\n",
          "#version 330 core\n#define TEXTURED\n#define ALPHA_TEST\n#define FOG\n"}}};
    return preambles[form.textured ? 1 : 0][form.alphaTest ? 1 : 0][form.fog ? 1 : 0];
}

} // namespace

GeneralProgram::GeneralProgram() : GeneralProgram(build(vertexShader, fragmentShader)) {}

// The general vertex stage writes vFog in every case. A form without fog doesn't declare that
// input, which GLSL allows; an input with no matching output would be the link error.
GeneralProgram::GeneralProgram(const PlainForm& form)
    : GeneralProgram(build(vertexShader, plainFragmentShader, plainPreamble(form))) {}

// Takes ownership of the program name. Locations can differ between programs, so each object asks
// for its own. A uniform the program doesn't have, such as uColourStage in a scene variant, yields
// -1, and GL ignores writes there, so the same upload code can serve the general program and its
// variants. The name of a light array gives the location of its first element.
GeneralProgram::GeneralProgram(unsigned program) : name(program) {
    const auto at = [this](const char* uniform) { return glGetUniformLocation(name, uniform); };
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
    textured = at("uTextured");
    colourStage = at("uColourStage");
    alphaStage = at("uAlphaStage");
    alphaTest = at("uAlphaTest");
    alphaFunction = at("uAlphaFunction");
    alphaReference = at("uAlphaReference");
    fogColour = at("uFogColour");
}

GeneralProgram::~GeneralProgram() {
    glDeleteProgram(name);
}

// Fog is fixed to false because the plain vertex stage has no vFog output for a fogged pixel stage
// to read. Without the alpha test uAlphaReference is not used, so its location may be -1.
PlainProgram::PlainProgram(bool textured, bool alphaTest)
    : name(build(plainVertexShader, plainFragmentShader, plainPreamble({textured, alphaTest, false}))) {
    const auto at = [this](const char* uniform) { return glGetUniformLocation(name, uniform); };
    targetSize = at("uTargetSize");
    depthZeroToOne = at("uDepthZeroToOne");
    alphaReference = at("uAlphaReference");
}

// GL ignores the name 0, so a program that failed to build needs no special case.
PlainProgram::~PlainProgram() {
    glDeleteProgram(name);
}

} // namespace platform::gfx

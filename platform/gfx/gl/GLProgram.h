#pragma once
// The GLSL programs of the pipeline and where their uniforms are: the general one reproduces the
// fixed-function subset of Direct3D 9 the engine uses (pre-transformed or transformed and lit
// vertices, fog, stage-0 select/modulate, any alpha test); the plain ones draw pre-transformed
// vertices as texture x colour (or the colour alone), with or without the "at least the reference"
// alpha test, which is what almost every 2D draw asks for, at a fraction of the general program's
// cost per pixel. The scene variants keep the general vertex stage and give transformed draws of
// those stage and alpha-test forms the plain pixel stage, with or without fog.
namespace platform::gfx {

// What a plain pixel stage computes: texture x colour or the colour alone, the alpha test "at
// least the reference" or none, and for transformed vertices the vertex fog.
struct PlainForm {
    bool textured = false;
    bool alphaTest = false;
    bool fog = false;
};

struct GeneralProgram {
    GeneralProgram();
    // A scene variant: the general vertex stage with the plain pixel stage of the form.
    explicit GeneralProgram(const PlainForm& form);
    ~GeneralProgram();
    GeneralProgram(const GeneralProgram&) = delete;
    GeneralProgram& operator=(const GeneralProgram&) = delete;

    unsigned name = 0;
    int pretransformed, targetSize, depthZeroToOne, world, view, projection, pixelShift;
    int lighting, normalMatrix, globalAmbient, materialDiffuse, materialAmbient, materialEmissive;
    int vertexColourSource, lightCount, lightDirection, lightDiffuse, lightAmbient;
    int fog, fogStart, fogEnd, textured, colourStage, alphaStage;
    int alphaTest, alphaFunction, alphaReference, fogColour;

private:
    explicit GeneralProgram(unsigned program);
};

struct PlainProgram {
    PlainProgram(bool textured, bool alphaTest);
    ~PlainProgram();
    PlainProgram(const PlainProgram&) = delete;
    PlainProgram& operator=(const PlainProgram&) = delete;

    unsigned name = 0;
    int targetSize, depthZeroToOne, alphaReference;
};

} // namespace platform::gfx

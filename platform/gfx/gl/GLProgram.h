#pragma once
// The two GLSL programs of the pipeline and where their uniforms are: the general one reproduces
// the fixed-function subset of Direct3D 9 the engine uses (pre-transformed or transformed and lit
// vertices, fog, stage-0 select/modulate, any alpha test); the plain ones draw pre-transformed
// vertices as texture x colour (or the colour alone), with or without the "at least the reference"
// alpha test, which is what almost every 2D draw asks for, at a fraction of the general program's
// cost per pixel.
namespace platform::gfx {

struct GeneralProgram {
    GeneralProgram();
    ~GeneralProgram();
    GeneralProgram(const GeneralProgram&) = delete;
    GeneralProgram& operator=(const GeneralProgram&) = delete;

    unsigned name = 0;
    int pretransformed, targetSize, depthZeroToOne, world, view, projection, pixelShift;
    int lighting, normalMatrix, globalAmbient, materialDiffuse, materialAmbient, materialEmissive;
    int vertexColourSource, lightCount, lightDirection, lightDiffuse, lightAmbient;
    int fog, fogStart, fogEnd, textured, colourStage, alphaStage;
    int alphaTest, alphaFunction, alphaReference, fogColour;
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

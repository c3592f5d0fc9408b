#pragma once
// The two programs of the GL backend: the fixed-function pipeline and the sprites.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
#endif

namespace platform::gl {

constexpr int MAX_LIGHTS = 8;
// Where an instanced draw's per-instance attributes start: world x view (4 columns), then diffuse,
// ambient, specular, emissive and power.
constexpr GLuint INSTANCE_ATTRIBUTES = 3;
constexpr int INSTANCE_FLOATS = 16 + 4 * 4 + 1;

struct PipelineProgram {
    GLuint id = 0;
    GLint worldView, projection, globalAmbient, material, specularOn, lightCount, texture;
    GLint lightType, lightPosition, lightDirection, lightDiffuse, lightSpecular, lightAmbient, lightRange,
        lightAttenuation, lightSpot;
};

struct SpriteProgram {
    GLuint id = 0;
    GLint viewport, texture;
};

// Null id when a program does not compile or link (the message goes to stderr).
// Instanced: the world x view and the material come with each instance, not as uniforms.
PipelineProgram buildPipeline(bool textured, bool instanced);
SpriteProgram buildSprites();

}  // namespace platform::gl

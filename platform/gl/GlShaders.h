#pragma once
// The two programs of the GL backend: the fixed-function pipeline and the sprites.
#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

namespace platform::gl {

constexpr int MAX_LIGHTS = 8;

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
PipelineProgram buildPipeline(bool textured);
SpriteProgram buildSprites();

}  // namespace platform::gl

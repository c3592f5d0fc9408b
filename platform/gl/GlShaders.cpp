#include "platform/gl/GlShaders.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/Graphics.h"

namespace platform::gl {

namespace {

// Per-vertex lighting in camera space, as the fixed-function device lights: matrices arrive as the
// system builds them (row vectors); read column-major they are their own transposes, so M * v here
// is v * M there. Depth 0..1 is spread to GL's -1..1.
const char* pipelineVertex = R"(#version 330 core
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inUv;
uniform mat4 projection;
uniform vec4 globalAmbient;
#ifdef INSTANCED
// Instanced draws: each copy brings its world x view and its material.
layout(location = 3) in mat4 worldView;
layout(location = 7) in vec4 materialDiffuse;
layout(location = 8) in vec4 materialAmbient;
layout(location = 9) in vec4 materialSpecular;
layout(location = 10) in vec4 materialEmissive;
layout(location = 11) in float materialPower;
#else
uniform mat4 worldView;
uniform vec4 material[5];  // diffuse, ambient, specular, emissive, (power)
#define materialDiffuse material[0]
#define materialAmbient material[1]
#define materialSpecular material[2]
#define materialEmissive material[3]
#define materialPower material[4].x
#endif
uniform bool specularOn;
uniform int lightCount;
uniform int lightType[8];
uniform vec3 lightPosition[8], lightDirection[8], lightAttenuation[8], lightSpot[8];
uniform vec4 lightDiffuse[8], lightSpecular[8], lightAmbient[8];
uniform float lightRange[8];
out vec4 colour;
out vec2 uv;
// Degenerate lights (no attenuation, no direction, a vertex on the light) must not divide by zero:
// a NaN or an infinity would turn the whole colour into garbage.
const float tiny = 1e-6;
vec3 directionOr0(vec3 v) {
    float n = length(v);
    return n > tiny ? v / n : vec3(0.0);
}
void main() {
    vec4 camera = worldView * vec4(inPosition, 1.0);
    gl_Position = projection * camera;
    gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;
    // The device's buffer holds its rows top first (see GlDevice::present).
    gl_Position.y = -gl_Position.y;
    vec3 N = mat3(worldView) * inNormal;
    vec3 P = camera.xyz;
    vec3 toEye = directionOr0(-P);
    float power = materialPower;
    vec3 ambient = vec3(0.0), diffuse = vec3(0.0), specular = vec3(0.0);
    for (int i = 0; i < lightCount; ++i) {
        vec3 L;
        float att = 1.0, spot = 1.0;
        if (lightType[i] == LIGHT_DIRECTIONAL) {
            L = directionOr0(-lightDirection[i]);
        } else {
            vec3 toLight = lightPosition[i] - P;
            float d = length(toLight);
            if (d > lightRange[i]) continue;
            L = d > tiny ? toLight / d : vec3(0.0);
            vec3 a = lightAttenuation[i];
            att = 1.0 / max(a.x + a.y * d + a.z * d * d, tiny);
            if (lightType[i] == LIGHT_SPOT) {
                float rho = dot(directionOr0(lightDirection[i]), -L);
                float inner = lightSpot[i].x, outer = lightSpot[i].y;
                if (rho > inner) spot = 1.0;
                else if (rho <= outer) spot = 0.0;
                else spot = pow((rho - outer) / max(inner - outer, tiny), lightSpot[i].z);
            }
        }
        float k = att * spot;
        ambient += k * lightAmbient[i].rgb;
        float nl = dot(N, L);
        diffuse += k * lightDiffuse[i].rgb * max(nl, 0.0);
        if (specularOn && nl > 0.0) {
            float nh = max(dot(N, directionOr0(toEye + L)), 0.0);
            specular += k * lightSpecular[i].rgb * (nh > 0.0 ? pow(nh, power) : (power > 0.0 ? 0.0 : 1.0));
        }
    }
    vec3 c = materialEmissive.rgb + materialAmbient.rgb * (globalAmbient.rgb + ambient) +
             materialDiffuse.rgb * diffuse + materialSpecular.rgb * specular;
    colour = vec4(clamp(c, 0.0, 1.0), materialDiffuse.a);
    uv = inUv;
}
)";

// Two programs, with and without the texture: a branch on a uniform would cost the software
// rasteriser the texture fetch on every pixel of every untextured object.
const char* pipelineFragment = R"(#version 330 core
in vec4 colour;
in vec2 uv;
uniform sampler2D image;
out vec4 fragment;
void main() {
#ifdef TEXTURED
    vec4 t = texture(image, uv);
    fragment = vec4(colour.rgb * t.rgb, t.a);
#else
    fragment = colour;
#endif
}
)";

// Sprites: pixel positions with the origin at the top left; the tint comes with each vertex, so that
// sprites of one texture go in one draw whatever their tints. A sprite's w is 1 at every corner, so
// interpolating uv without perspective gives the same texels and spares a divide at every pixel
// (GLSL ES has no such qualifier: there uv is plain).
const char* spriteVertex = R"(#version 330 core
#ifdef GL_ES
#define SCREEN_LINEAR
#else
#define SCREEN_LINEAR noperspective
#endif
layout(location = 0) in vec2 inPixel;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec4 inTint;
uniform vec2 viewport;
SCREEN_LINEAR out vec2 uv;
flat out vec4 tint;
void main() {
    // Rows top first, as the device's buffer holds them.
    gl_Position = vec4(2.0 * inPixel.x / viewport.x - 1.0, 2.0 * inPixel.y / viewport.y - 1.0, 0.0, 1.0);
    uv = inUv;
    tint = inTint;
}
)";

const char* spriteFragment = R"(#version 330 core
#ifdef GL_ES
#define SCREEN_LINEAR
#else
#define SCREEN_LINEAR noperspective
#endif
SCREEN_LINEAR in vec2 uv;
flat in vec4 tint;
uniform sampler2D image;
out vec4 fragment;
void main() { fragment = texture(image, uv) * tint; }
)";

// The source's first line (#version) stays first; the definitions follow it.
GLuint compile(GLenum kind, const char* source, const char* definitions) {
    GLuint s = glCreateShader(kind);
    const char* newline = std::strchr(source, '\n');
    const int versionLength = newline ? static_cast<int>(newline - source + 1) : 0;
#ifdef __EMSCRIPTEN__
    // WebGL 2: the same sources as GLSL ES 3.00, whose fragment shaders have no default precision.
    const char* version = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    const GLint firstLength = -1;
#else
    const char* version = source;
    const GLint firstLength = versionLength;
#endif
    const char* parts[] = {version, definitions, source + versionLength};
    const GLint lengths[] = {firstLength, -1, -1};
    glShaderSource(s, 3, parts, lengths);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "velmora: shader: %s\n", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint link(const char* vertex, const char* fragment, const char* definitions = "") {
    GLuint v = compile(GL_VERTEX_SHADER, vertex, definitions), f = compile(GL_FRAGMENT_SHADER, fragment, definitions);
    GLuint p = 0;
    if (v && f) {
        p = glCreateProgram();
        glAttachShader(p, v);
        glAttachShader(p, f);
        glLinkProgram(p);
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048];
            glGetProgramInfoLog(p, sizeof log, nullptr, log);
            std::fprintf(stderr, "velmora: program: %s\n", log);
            glDeleteProgram(p);
            p = 0;
        }
    }
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return p;
}

// The light kinds by name for the shader (lightType[]), with the values of LightKind.
std::string lightKindDefinitions() {
    auto define = [](const char* name, LightKind kind) {
        return "#define " + std::string(name) + " " + std::to_string(static_cast<int>(kind)) + "\n";
    };
    return define("LIGHT_POINT", LightKind::point) + define("LIGHT_SPOT", LightKind::spot) +
           define("LIGHT_DIRECTIONAL", LightKind::directional);
}

}  // namespace

PipelineProgram buildPipeline(bool textured, bool instanced) {
    PipelineProgram p;
    std::string definitions = lightKindDefinitions();
    if (textured) definitions += "#define TEXTURED\n";
    if (instanced) definitions += "#define INSTANCED\n";
    p.id = link(pipelineVertex, pipelineFragment, definitions.c_str());
    if (!p.id) return p;
    auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.worldView = at("worldView");
    p.projection = at("projection");
    p.globalAmbient = at("globalAmbient");
    p.material = at("material");
    p.specularOn = at("specularOn");
    p.lightCount = at("lightCount");
    p.texture = at("image");
    p.lightType = at("lightType");
    p.lightPosition = at("lightPosition");
    p.lightDirection = at("lightDirection");
    p.lightDiffuse = at("lightDiffuse");
    p.lightSpecular = at("lightSpecular");
    p.lightAmbient = at("lightAmbient");
    p.lightRange = at("lightRange");
    p.lightAttenuation = at("lightAttenuation");
    p.lightSpot = at("lightSpot");
    return p;
}

SpriteProgram buildSprites() {
    SpriteProgram p;
    p.id = link(spriteVertex, spriteFragment);
    if (!p.id) return p;
    p.viewport = glGetUniformLocation(p.id, "viewport");
    p.texture = glGetUniformLocation(p.id, "image");
    return p;
}

}  // namespace platform::gl

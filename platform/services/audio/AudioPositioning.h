#pragma once
// Positional sound: where an emitter is relative to the listener becomes an output matrix.
//
// The model: no attenuation up to the emitter's curve distance scaler, then gain = scaler / distance;
// a cone gives its inner volume inside half the inner angle, its outer volume beyond half the outer
// angle and a linear blend between; the emitter's direction as seen from the listener pans it over the
// output speakers with equal power. The emitter is one point: a source of several channels is folded
// to mono (each channel at 1 / channels) before it is panned.
#include <cstdint>

namespace platform {

struct Point3 {
    float x = 0, y = 0, z = 0;
};

// Angles are whole apertures in radians; volumes are linear factors.
struct SoundCone {
    float innerAngle = 0, outerAngle = 0;
    float innerVolume = 0, outerVolume = 0;
    float innerLowPass = 0, outerLowPass = 0;
    float innerReverb = 0, outerReverb = 0;
};

struct SoundListener {
    Point3 front, top, position, velocity;
    const SoundCone* cone = nullptr;  // not used by this model
};

struct SoundEmitter {
    const SoundCone* cone = nullptr;  // null: heard alike in every direction
    Point3 front, top, position, velocity;
    float innerRadius = 0, innerRadiusAngle = 0;
    int channelCount = 0;
    float channelRadius = 0;
    const float* channelAzimuths = nullptr;
    const void* curves[5] = {};
    float curveDistanceScaler = 0;  // 0 counts as 1
    float dopplerScaler = 0;
};

struct SoundDsp {
    float* matrix = nullptr;  // matrix[destination * sourceChannels + source]
    float* delays = nullptr;
    int sourceChannels = 0, destinationChannels = 0;
    // What the calculation found, besides the matrix.
    float lowPassDirect = 0, lowPassReverb = 0, reverbLevel = 0, dopplerFactor = 1;
    float emitterToListenerAngle = 0, emitterToListenerDistance = 0;
    float emitterVelocity = 0, listenerVelocity = 0;
};

// The speaker layout and medium a calculation works with.
struct SoundPositioner {
    std::uint32_t channelMask = 0;
    float speedOfSound = 0;
};

constexpr std::uint32_t calculateMatrix = 0x1;
constexpr int maxMatrixLevels = 64;

void initializePositioner(std::uint32_t channelMask, float speedOfSound, SoundPositioner& positioner);

// Fills dsp.matrix (when `flags` has calculateMatrix) and the distance and angle. Does nothing when the
// matrix is missing or the channel counts are outside 1..8 or exceed maxMatrixLevels together.
void calculatePositional(const SoundPositioner& positioner, const SoundListener& listener,
                         const SoundEmitter& emitter, std::uint32_t flags, SoundDsp& dsp);

}  // namespace platform

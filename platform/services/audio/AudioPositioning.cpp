#include "platform/services/audio/AudioPositioning.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Audio.h"

namespace platform {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr std::uint32_t lowFrequencyBit = 0x8;

Point3 minus(Point3 a, Point3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float dot(Point3 a, Point3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float length(Point3 a) { return std::sqrt(dot(a, a)); }
Point3 cross(Point3 a, Point3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Point3 normalOr(Point3 a, Point3 fallback) {
    float n = length(a);
    return n > 1e-20f ? Point3{a.x / n, a.y / n, a.z / n} : fallback;
}

// Azimuth of each speaker bit, clockwise from straight ahead, in degrees.
constexpr float speakerAzimuth[] = {-30, 30, 0, 0, -135, 135, -15, 15, 180, -90, 90};

struct Speaker {
    int channel;
    float azimuth;  // radians, -pi..pi
};

// The speakers of the mask that take panned sound (not the low-frequency one), by output channel.
int speakersOf(std::uint32_t mask, int channels, Speaker* speakers) {
    int n = 0, channel = 0;
    for (int bit = 0; bit < 32 && channel < channels; ++bit) {
        if (!(mask & (1u << bit))) continue;
        if ((1u << bit) != lowFrequencyBit && bit < static_cast<int>(std::size(speakerAzimuth)))
            speakers[n++] = {channel, speakerAzimuth[bit] * pi / 180};
        ++channel;
    }
    return n;
}

// Equal-power gains per output channel for a source at `azimuth`.
void pan(const Speaker* speakers, int n, float azimuth, float* gains) {
    if (n == 0) return;
    if (n == 1) {
        gains[speakers[0].channel] = 1;
        return;
    }
    if (n == 2) {
        // Left to right by the sideways part of the direction, so front and back both sit in the middle.
        const Speaker& left = speakers[0].azimuth <= speakers[1].azimuth ? speakers[0] : speakers[1];
        const Speaker& right = &left == &speakers[0] ? speakers[1] : speakers[0];
        float angle = (std::sin(azimuth) + 1) * pi / 4;
        gains[left.channel] = std::cos(angle);
        gains[right.channel] = std::sin(angle);
        return;
    }
    Speaker ring[maxChannels];
    std::copy(speakers, speakers + n, ring);
    for (int i = 1; i < n; ++i)  // by azimuth; a handful of speakers
        for (int j = i; j > 0 && ring[j].azimuth < ring[j - 1].azimuth; --j) std::swap(ring[j], ring[j - 1]);
    for (int i = 0; i < n; ++i) {
        const Speaker& a = ring[i];
        const Speaker& b = ring[(i + 1) % n];
        float span = b.azimuth - a.azimuth;
        if (span <= 0) span += 2 * pi;
        float offset = azimuth - a.azimuth;
        while (offset < 0) offset += 2 * pi;
        while (offset >= 2 * pi) offset -= 2 * pi;
        if (offset <= span) {
            float t = offset / span;
            gains[a.channel] += std::cos(t * pi / 2);
            gains[b.channel] += std::sin(t * pi / 2);
            return;
        }
    }
}

float coneGain(const SoundCone& cone, float angle) {
    float inner = cone.innerAngle / 2, outer = cone.outerAngle / 2;
    if (angle <= inner) return cone.innerVolume;
    if (angle >= outer || outer <= inner) return cone.outerVolume;
    float t = (angle - inner) / (outer - inner);
    return cone.innerVolume + t * (cone.outerVolume - cone.innerVolume);
}

}  // namespace

void initializePositioner(std::uint32_t channelMask, float speedOfSound, SoundPositioner& positioner) {
    positioner.channelMask = channelMask;
    positioner.speedOfSound = speedOfSound;
}

void calculatePositional(const SoundPositioner& positioner, const SoundListener& listener,
                         const SoundEmitter& emitter, std::uint32_t flags, SoundDsp& dsp) {
    int sources = dsp.sourceChannels, outputs = dsp.destinationChannels;
    if (sources < 1 || sources > maxChannels || outputs < 1 || outputs > maxChannels ||
        sources * outputs > maxMatrixLevels)
        return;

    Point3 toEmitter = minus(emitter.position, listener.position);
    float distance = length(toEmitter);
    dsp.emitterToListenerDistance = distance;

    float scaler = emitter.curveDistanceScaler > 0 ? emitter.curveDistanceScaler : 1;
    float gain = distance <= scaler ? 1 : scaler / distance;

    // The cone is seen from the emitter: the angle between where it points and where the listener is.
    float angle = 0;
    Point3 emitterFront = normalOr(emitter.front, {});
    if (distance > 0 && length(emitterFront) > 0) {
        float c = dot(emitterFront, minus(listener.position, emitter.position)) / distance;
        angle = std::acos(std::clamp(c, -1.0f, 1.0f));
    }
    dsp.emitterToListenerAngle = angle;
    if (emitter.cone) gain *= coneGain(*emitter.cone, angle);

    if (!(flags & calculateMatrix) || !dsp.matrix) return;

    // The listener's own axes: front, top and right (left-handed, so right = top x front).
    Point3 front = normalOr(listener.front, {0, 0, 1});
    Point3 top = normalOr(listener.top, {0, 1, 0});
    Point3 right = normalOr(cross(top, front), {1, 0, 0});
    float azimuth = distance > 0 ? std::atan2(dot(toEmitter, right), dot(toEmitter, front)) : 0;

    std::uint32_t mask = positioner.channelMask ? positioner.channelMask : defaultChannelMask(outputs);
    Speaker speakers[maxChannels];
    float gains[maxChannels] = {};
    pan(speakers, speakersOf(mask, outputs, speakers), azimuth, gains);

    float fold = 1.0f / static_cast<float>(sources);
    for (int d = 0; d < outputs; ++d)
        for (int s = 0; s < sources; ++s) dsp.matrix[d * sources + s] = gains[d] * gain * fold;
}

}  // namespace platform

#pragma once
/// @file
/// A sound placed in the scene, or heard everywhere.
#include "scene/Frame.h"
#pragma GCC visibility push(default)

class iText;

/// A sound: a frame (a positional sound is heard from its position, through a cone along its z axis
/// when it has one) playing a file of `resources\audio`, continuously or once per request. The
/// design creates sounds with CreateSound(); each registers with the audio coordinator, which
/// updates and plays it every frame and deletes it when it goes. Requests take effect at the next
/// audio render; play, stop and toggle are accepted at most once every 500 ms (`now` in
/// milliseconds).
class iSound : public Frame {
public:
    /// A copy of the sound (kind 1 becomes kind 0), registered with the audio coordinator; it starts
    /// playing at the next render when the original is playing.
    virtual iSound* clone() const = 0;
    /// The file name the sound was created with.
    virtual const wchar_t* fileName() const = 0;
    /// The file's path: `resources\audio\` followed by the file name.
    virtual const wchar_t* path() const = 0;
    /// The cone angle in degrees (360 or more: no cone).
    virtual float coneAngle() const = 0;
    /// Shows the sound's state in `text` ("+" playing, "o" not) from then on.
    virtual void setIndicator(iText* text) = 0;
    /// Stops the sound and plays `file` from then on (null changes nothing).
    virtual void change(const wchar_t* file) = 0;
    /// Records whether the sound is playing.
    virtual void setOn(bool on) = 0;
    /// The application regained the focus; restarts the repeat guard at `now`.
    virtual void restore(int now) = 0;
    /// Asks to stop a playing sound or start a stopped one. Returns whether the request was accepted.
    virtual bool toggle(int now) = 0;
    /// Places the sound relative to the listener and applies volume and speed; the audio
    /// coordinator calls it every frame.
    virtual void update() = 0;
    /// Asks to stop the sound. Returns whether the request was accepted.
    virtual bool stop(int now) = 0;
    /// Asks to play the sound (a discrete sound from its start). Returns whether it was accepted.
    virtual bool play(int now) = 0;
    /// Asks to play the sound from its start whatever the repeat guard says: for a game's event (a
    /// catch, a hit) rather than a held key. The guard counts from `now` afterwards.
    virtual void playAgain(int now) = 0;
    /// Carries out the pending requests; the audio coordinator calls it at the end of every frame.
    virtual void render(int now) = 0;
    /// Writes the state into the indicator text, if there is one.
    virtual void showState(bool playing) = 0;
    /// The application lost the focus: stops the sound; a continuous sound plays again afterwards.
    virtual void suspend() = 0;
    /// Removes the sound from the audio coordinator and destroys it.
    virtual void Delete() = 0;
};

/// What a sound is heard as: the `kind` of CreateSound.
enum SoundKind : int {
    /// Heard from its place relative to the camera.
    SOUND_POSITIONAL = 0,
    /// Positional as well; a clone of it is of kind SOUND_POSITIONAL.
    SOUND_LOCAL = 1,
    /// Heard the same everywhere.
    SOUND_GLOBAL = 2,
};

/// A sound of `kind` (a SoundKind), looping when `continuous`, started at once when `on`. A cone angle
/// (degrees) of 360 or more is no cone. `file` names a file of `resources\audio`: RIFF WAVE (PCM or
/// float), xWMA, Ogg Vorbis, Ogg Opus, MP3 or FLAC, known by its first bytes, at most 64 MiB and 2^24
/// samples.
iSound* CreateSound(const wchar_t* file, int kind, bool continuous, bool on, float coneAngle);
/// A copy of `sound` (null for null).
iSound* Clone(const iSound* sound);

#pragma GCC visibility pop

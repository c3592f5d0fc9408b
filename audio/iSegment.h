#pragma once
/// @file
/// The playing side of a sound: its file's samples in a voice of the sound card.
#pragma GCC visibility push(default)

class iSound;

/// The samples of a sound's file (RIFF WAVE or xWMA) and the voice that plays them, loaded on the
/// first play. Each sound creates and owns its segment; designs do not use segments directly.
class iSegment {
public:
    /// A fresh segment with nothing loaded; it reads its sound's file on its first play.
    virtual iSegment* clone() const = 0;
    /// Reads `sound`'s file and makes its voice: `global` sounds are heard the same everywhere,
    /// `continuous` ones loop. Returns false, reported, when the file cannot be read or played.
    virtual bool setup(iSound* sound, bool global, bool continuous) = 0;
    /// Sets the voice's volume and speed from the context and places a positional sound relative to
    /// the listener; called every frame through the audio coordinator.
    virtual void update(iSound* sound) = 0;
    /// Starts the voice (setting up first when needed) and shows the sound as playing.
    virtual void play(iSound* sound, bool global, bool continuous) = 0;
    /// Shows the sound as stopped (a discrete sound some time after it started).
    virtual void showStopped(iSound* sound) = 0;
    /// Stops the voice and shows the sound as stopped.
    virtual void stop(iSound* sound) = 0;
    /// Stops and drops the voice and the samples; the next play loads them again.
    virtual void release() = 0;
    /// Destroys the segment.
    virtual void Delete() = 0;

protected:
    ~iSegment() = default;
};

/// A segment with nothing loaded.
iSegment* CreateSegment();

#pragma GCC visibility pop

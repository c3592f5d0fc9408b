#pragma once
/// @file
/// The audio coordinator: keeps the sounds and the volume and speed settings. The engine creates
/// the one audio coordinator at start-up and deletes it at shutdown.
#pragma GCC visibility push(default)

class iContext;
class iSound;

/// Keeps up to 20 sounds. Sounds register in their constructors and unregister in their destructors;
/// the coordinator deletes whatever is still registered when it goes. Its update follows the volume
/// and speed actions (steps of 5 within the limits, at most twice a second). All `now` arguments are
/// the millisecond clock.
class iAudio {
public:
    /// Reads the volume limits and setting from the context; the engine calls it once after start-up.
    virtual bool initialize(int now) = 0;
    /// Registers a sound (its constructor calls it). Returns false when all 20 places are taken.
    virtual bool add(iSound* sound) = 0;
    /// After a confirmed reconfiguration: restarts the time measure.
    virtual void reset(int now) = 0;
    /// The application regained the focus: each sound's restore(now).
    virtual void restore(int now) = 0;
    /// Applies the volume and speed actions to the context, then updates each sound; the engine
    /// calls it every frame after the viewing coordinator.
    virtual void update(int now) = 0;
    /// Carries out each sound's pending requests; the engine calls it last in every frame.
    virtual void render(int now) = 0;
    /// The application lost the focus: each sound stops.
    virtual void suspend() = 0;
    /// Unregisters a sound (its destructor calls it). Returns whether it was registered.
    virtual bool remove(iSound* sound) = 0;
    /// Deletes the sounds still registered, then the coordinator.
    virtual void Delete() = 0;

protected:
    ~iAudio() = default;
};

/// Creates the audio coordinator and makes it the one sounds register with.
iAudio* CreateAudio(iContext* context);

#pragma GCC visibility pop

#pragma once
/// @file
/// The lighting coordinator: keeps the lights. The engine creates the one lighting coordinator at
/// start-up and deletes it at shutdown.
#pragma GCC visibility push(default)

class iContext;
class iLight;

/// Keeps up to 8 lights. Lights register in their constructors and unregister in their destructors;
/// the coordinator deletes whatever is still registered when it goes.
class iLighting {
public:
    /// Registers a light (its constructor calls it). Returns false when all 8 places are taken.
    virtual bool add(iLight* light) = 0;
    /// The application regained the focus: each light's restore(now), `now` in milliseconds.
    virtual void restore(int now) = 0;
    /// Updates each light (switches, places); the engine calls it every frame after the audio update.
    virtual void update() = 0;
    /// The application lost the focus: each light gives up its device light.
    virtual void suspend() = 0;
    /// Unregisters a light (its destructor calls it). Returns whether it was registered.
    virtual bool remove(iLight* light) = 0;
    /// Deletes the lights still registered, then the coordinator.
    virtual void Delete() = 0;

protected:
    ~iLighting() = default;
};

/// Creates the lighting coordinator and makes it the one lights register with.
iLighting* CreateLighting(iContext* context);

#pragma GCC visibility pop

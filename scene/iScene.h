#pragma once
/// @file
/// The scene coordinator: keeps the drawable objects and the textures. The engine creates the one
/// scene at start-up and deletes it at shutdown; objects and textures find it on their own.
#pragma GCC visibility push(default)

class iContext;
class iObject;
class iTexture;

/// Keeps up to 500 objects and 50 textures. Objects and textures register in their constructors and
/// unregister in their destructors; the scene deletes whatever is still registered when it goes.
class iScene {
public:
    /// Registers a texture (its constructor calls it). Returns false when the table is full.
    virtual bool add(iTexture* t) = 0;
    /// Registers an object (its constructor calls it). Returns false when the table is full.
    virtual bool add(iObject* o) = 0;
    /// Draws every object whose bounding sphere is in the current view: the engine calls it each
    /// frame with true (opaque objects), then false (translucent objects, alpha-blended).
    virtual void render(bool opaquePass) = 0;
    /// The application lost the focus: objects and textures give up their device resources.
    virtual void suspend() = 0;
    /// Before a reconfiguration: objects and textures give up their device resources.
    virtual void release() = 0;
    /// Unregisters a texture (its destructor calls it). Returns whether it was registered.
    virtual bool remove(iTexture* t) = 0;
    /// Unregisters an object (its destructor calls it). Returns whether it was registered.
    virtual bool remove(iObject* o) = 0;
    /// Deletes the objects and textures still registered, then the scene.
    virtual void Delete() = 0;

protected:
    ~iScene() = default;
};

/// Creates the scene and makes it the one objects and textures register with.
iScene* CreateScene(iContext* context);

#pragma GCC visibility pop

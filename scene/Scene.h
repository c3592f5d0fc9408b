#pragma once
// The scene coordinator: keeps every object and texture, draws the objects in view and hands
// device loss and re-creation on to them.
#include "scene/SlotList.h"
#include "scene/iScene.h"

class iContext;

class Scene final : public iScene {
public:
    static constexpr int MAX_OBJECTS = 500;
    static constexpr int MAX_TEXTURES = 50;

    explicit Scene(iContext* context);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    bool add(iTexture* t) override { return textures.add(t); }
    bool add(iObject* o) override { return shown(objects.add(o)); }
    // Draws the objects inside the view frustum whose opacity matches the pass, in list order.
    void render(bool opaquePass) override;
    void suspend() override;
    void release() override;
    bool remove(iTexture* t) override { return textures.remove(t); }
    bool remove(iObject* o) override { return shown(objects.remove(o)); }
    void Delete() override { delete this; }

    int objectCount() const { return objects.count(); }
    int textureCount() const { return textures.count(); }
    iObject* object(int i) const { return objects.at(i); }
    iTexture* texture(int i) const { return textures.at(i); }

private:
    // An object coming or going changes the picture.
    static bool shown(bool changed);
    // Deletes the objects, then the textures, still registered.
    ~Scene();

    iContext* context;
    SlotList<iObject, MAX_OBJECTS> objects;
    SlotList<iTexture, MAX_TEXTURES> textures;
};

// Minimal scene coordinator until objects land: keeps nothing.
#include "scene/iScene.h"

namespace {
class Scene : public iScene {
public:
    bool add(iTexture*) override { return true; }
    bool add(iObject*) override { return true; }
    void render(bool) override {}
    void suspend() override {}
    void release() override {}
    bool remove(iTexture*) override { return true; }
    bool remove(iObject*) override { return true; }
    void Delete() override { delete this; }
};
}  // namespace

iScene* CreateScene(iContext*) { return new Scene; }

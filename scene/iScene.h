#pragma once

class iContext;
class iObject;
class iTexture;

class iScene {
public:
    virtual bool add(iTexture* t) = 0;
    virtual bool add(iObject* o) = 0;
    virtual void render(bool opaquePass) = 0;
    virtual void suspend() = 0;
    virtual void release() = 0;
    virtual bool remove(iTexture* t) = 0;
    virtual bool remove(iObject* o) = 0;
    virtual void Delete() = 0;

protected:
    ~iScene() = default;
};

iScene* CreateScene(iContext* context);

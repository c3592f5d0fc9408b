#pragma once

class iContext;
class iText;
class iTexture;

class iHUD {
public:
    virtual void initialize(int now) = 0;
    virtual void setBackground(iTexture* t) = 0;
    virtual bool add(iText* t) = 0;
    virtual void reset(int now) = 0;
    virtual void restore(int now) = 0;
    virtual void update(int now) = 0;
    virtual float left() const = 0;
    virtual float top() const = 0;
    virtual float width() const = 0;
    virtual float height() const = 0;
    virtual void render() = 0;
    virtual void suspend() = 0;
    virtual void release() = 0;
    virtual bool remove(iText* t) = 0;
    virtual void Delete() = 0;
    virtual bool isOn() const = 0;

protected:
    ~iHUD() = default;
};

iHUD* CreateHUD(iContext* context);
// The HUD texts register with: recorded by its constructor, cleared by its destructor; null without one.
iHUD* HUDAddress();
void setHUDAddress(iHUD* hud);

#pragma once
#include "scene/Colour.h"
#include "scene/Frame.h"

class iText;

class iLight : public Frame {
public:
    virtual iLight* clone() const = 0;
    virtual void setIndicator(iText* text) = 0;
    virtual void restore(int now) = 0;
    virtual int type() const = 0;
    virtual Colour diffuse() const = 0;
    virtual Colour ambient() const = 0;
    virtual Colour specular() const = 0;
    virtual float range() const = 0;
    virtual Vector attenuation() const = 0;
    virtual Vector spot() const = 0;
    virtual bool toggle(int now) = 0;
    virtual void update() = 0;
    virtual void showState(bool on) = 0;
    virtual void suspend() = 0;
    virtual void Delete() = 0;
};

iLight* CreatePointLight(Colour diffuse, Colour ambient, Colour specular, float range, bool on,
                         float attenuation0, float attenuation1, float attenuation2);
iLight* CreateSpotLight(Colour diffuse, Colour ambient, Colour specular, float range, bool on,
                        float attenuation0, float attenuation1, float attenuation2,
                        float phi, float theta, float falloff);
iLight* CreateDistantLight(Colour diffuse, Colour ambient, Colour specular, bool on);
iLight* Clone(const iLight* light);

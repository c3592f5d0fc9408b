#pragma once
#include "scene/Frame.h"

class iText;

class iSound : public Frame {
public:
    virtual iSound* clone() const = 0;
    virtual const wchar_t* fileName() const = 0;
    virtual const wchar_t* path() const = 0;
    virtual float coneAngle() const = 0;
    virtual void setIndicator(iText* text) = 0;
    virtual void change(const wchar_t* file) = 0;
    virtual void setOn(bool on) = 0;
    virtual void restore(int now) = 0;
    virtual bool toggle(int now) = 0;
    virtual void update() = 0;
    virtual bool stop(int now) = 0;
    virtual bool play(int now) = 0;
    virtual void render(int now) = 0;
    virtual void showState(bool playing) = 0;
    virtual void suspend() = 0;
    virtual void Delete() = 0;
};

// kind 0 and 1: positional; 2: global. A cone angle (degrees) of 360 or more is no cone.
iSound* CreateSound(const wchar_t* file, int kind, bool continuous, bool on, float coneAngle);
iSound* Clone(const iSound* sound);

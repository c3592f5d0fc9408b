#pragma once
// A drawable item of the scene.
#include "scene/BoundedVolume.h"
#include "scene/Colour.h"

class iText;
class iTexture;
class iGraphic;

// Writes a text about a frame into a 256-character buffer and returns the text to show.
using Formatter = const wchar_t* (*)(wchar_t* buffer, const iFrame* frame);

class iObject : public BoundedVolume {
public:
    virtual iObject* clone() const = 0;
    virtual void attachText(iText* text, Formatter f) = 0;
    virtual void attachTextures(iTexture** list, int n, unsigned filter) = 0;
    virtual void attachTexture(iTexture* t, unsigned filter) = 0;
    virtual void render(bool opaquePass) = 0;
    virtual Colour reflectivity(int subset) const = 0;
    virtual int subset() const = 0;
    virtual iGraphic* graphic() const = 0;
    virtual void suspend() = 0;
    virtual void release() = 0;
    virtual void Delete() = 0;
};

iObject* Clone(const iObject* object);

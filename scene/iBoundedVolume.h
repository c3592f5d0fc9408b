#pragma once
#include "scene/Vector.h"

class iBoundedVolume {
public:
    virtual void setRadius(float r) = 0;
    virtual void setPlane(Vector normal, float d) = 0;
    virtual void setAxisAligned(Vector min, Vector max) = 0;

protected:
    ~iBoundedVolume() = default;
};

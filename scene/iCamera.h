#pragma once
#include "scene/BoundedVolume.h"

class iContext;

class iCamera : public BoundedVolume {
public:
    virtual void update(int delta) = 0;
    virtual void Delete() = 0;
};

iCamera* CreateCamera(iContext* context);

#pragma once

class iContext;
class iLight;

class iLighting {
public:
    virtual bool add(iLight* light) = 0;
    virtual void restore(int now) = 0;
    virtual void update() = 0;
    virtual void suspend() = 0;
    virtual bool remove(iLight* light) = 0;
    virtual void Delete() = 0;

protected:
    ~iLighting() = default;
};

iLighting* CreateLighting(iContext* context);

#pragma once

class iContext;

class iDesign {
public:
    virtual void initialize(int now) = 0;
    virtual void reset(int now) = 0;
    virtual void restore(int now) = 0;
    virtual void update(int now) = 0;
    virtual void Delete() = 0;

protected:
    ~iDesign() = default;
};

iDesign* CreateDesign(iContext* context);

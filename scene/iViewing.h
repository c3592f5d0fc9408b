#pragma once

class iContext;
class iCamera;

class iViewing {
public:
    virtual bool add(iCamera* c) = 0;
    virtual void initialize(int now) = 0;
    virtual void reset(int now) = 0;
    virtual void restore(int now) = 0;
    virtual void update(int now) = 0;
    virtual void showCamera() = 0;
    virtual bool remove(iCamera* c) = 0;
    virtual void Delete() = 0;

protected:
    ~iViewing() = default;
};

iViewing* CreateViewing(iContext* context);

#pragma once

class iContext;
class iSound;

class iAudio {
public:
    virtual bool initialize(int now) = 0;
    virtual bool add(iSound* sound) = 0;
    virtual void reset(int now) = 0;
    virtual void restore(int now) = 0;
    virtual void update(int now) = 0;
    virtual void render(int now) = 0;
    virtual void suspend() = 0;
    virtual bool remove(iSound* sound) = 0;
    virtual void Delete() = 0;

protected:
    ~iAudio() = default;
};

iAudio* CreateAudio(iContext* context);

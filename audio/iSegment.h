#pragma once

class iSound;

class iSegment {
public:
    virtual iSegment* clone() const = 0;
    virtual bool setup(iSound* sound, bool global, bool continuous) = 0;
    virtual void update(iSound* sound) = 0;
    virtual void play(iSound* sound, bool global, bool continuous) = 0;
    virtual void showStopped(iSound* sound) = 0;
    virtual void stop(iSound* sound) = 0;
    virtual void release() = 0;
    virtual void Delete() = 0;

protected:
    ~iSegment() = default;
};

iSegment* CreateSegment();

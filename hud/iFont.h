#pragma once

class iText;

class iFont {
public:
    virtual iFont* clone() const = 0;
    virtual bool restore() = 0;
    virtual void draw(iText* text) = 0;
    virtual void suspend() = 0;
    virtual void release() = 0;
    virtual void Delete() = 0;

protected:
    ~iFont() = default;
};

// No device font until the first draw.
iFont* CreateFont();

#pragma once

class iText {
public:
    virtual iText* clone() const = 0;
    virtual void restore() = 0;
    virtual void set(const wchar_t* text) = 0;
    virtual float left() const = 0;
    virtual float top() const = 0;
    virtual float right() const = 0;
    virtual float bottom() const = 0;
    virtual const wchar_t* text() const = 0;
    virtual void draw() = 0;
    virtual unsigned alignment() const = 0;
    virtual void suspend() = 0;
    virtual void release() = 0;
    virtual void Delete() = 0;

protected:
    ~iText() = default;
};

// Fractions of the heads-up area, each limited to 0.01..0.99; text may be null.
iText* CreateText(float left, float top, float right, float bottom, unsigned alignment, const wchar_t* text);
iText* Clone(const iText* text);

#pragma once
/// @file
/// The font a heads-up text is drawn with. Each text creates and owns its font; designs do not use
/// fonts directly.
#pragma GCC visibility push(default)

class iText;

/// A device font (a 15-pixel sans-serif face, white), created on the first draw and given up when
/// the device is lost or released.
class iFont {
public:
    /// A copy with the same alignment format and no device font.
    virtual iFont* clone() const = 0;
    /// Brings the device font back after the application regained the focus. Returns whether it is
    /// usable.
    virtual bool restore() = 0;
    /// Draws `text`'s string in its rectangle with its alignment, creating the device font first
    /// when needed; a failure to create it is reported once until the device is set up anew.
    virtual void draw(iText* text) = 0;
    /// Gives up the device font's device state when the application loses the focus.
    virtual void suspend() = 0;
    /// Gives up the device font before a reconfiguration; re-made on the next draw.
    virtual void release() = 0;
    /// Destroys the font.
    virtual void Delete() = 0;

protected:
    ~iFont() = default;
};

/// No device font until the first draw.
iFont* CreateFont();

#pragma GCC visibility pop

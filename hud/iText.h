#pragma once
/// @file
/// A line of text on the heads-up display. The design (and the viewing coordinator) create texts
/// with CreateText(); each registers with the HUD, which draws it while the HUD is on and deletes
/// it when the HUD goes.
#pragma GCC visibility push(default)

/// The alignment flags of a text, combined with |: one across, one down. 0 is left and top.
enum TextAlignment : unsigned {
    TEXT_LEFT = 1,
    TEXT_RIGHT = 2,
    /// Centred across.
    TEXT_CENTRE = 4,
    TEXT_TOP = 8,
    TEXT_BOTTOM = 16,
    /// Centred down.
    TEXT_MIDDLE = 32,
};

/// A heads-up text: a rectangle in fractions of the heads-up area, an alignment and a string. The
/// design changes the string with set() whenever it likes; the HUD draws it every frame.
class iText {
public:
    /// A copy with the same rectangle, alignment and string, registered with the HUD.
    virtual iText* clone() const = 0;
    /// The application regained the focus: the font comes back.
    virtual void restore() = 0;
    /// Replaces the string with a copy of `text` (null shows nothing).
    virtual void set(const wchar_t* text) = 0;
    /// The left edge as a fraction of the client area (the HUD's place applied).
    virtual float left() const = 0;
    /// The top edge as a fraction of the client area.
    virtual float top() const = 0;
    /// The right edge as a fraction of the client area.
    virtual float right() const = 0;
    /// The bottom edge as a fraction of the client area.
    virtual float bottom() const = 0;
    /// The string shown, or null.
    virtual const wchar_t* text() const = 0;
    /// Draws the string with the text's font; the HUD calls it every frame while it is on.
    virtual void draw() = 0;
    /// The alignment flags (TextAlignment): TEXT_LEFT, TEXT_RIGHT or TEXT_CENTRE across; TEXT_TOP,
    /// TEXT_BOTTOM or TEXT_MIDDLE down; 0 means left and top.
    virtual unsigned alignment() const = 0;
    /// Gives up the font's device state when the application loses the focus.
    virtual void suspend() = 0;
    /// Gives up the font before a reconfiguration; re-made on the next draw.
    virtual void release() = 0;
    /// Removes the text from the HUD and destroys it.
    virtual void Delete() = 0;

protected:
    ~iText() = default;
};

/// A text in the rectangle (fractions of the heads-up area, each limited to 0.01..0.99) with the
/// `alignment` flags (TextAlignment); text may be null.
iText* CreateText(float left, float top, float right, float bottom, unsigned alignment, const wchar_t* text);
/// A copy of `text` (null for null).
iText* Clone(const iText* text);

#pragma GCC visibility pop

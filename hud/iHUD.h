#pragma once
/// @file
/// The heads-up display coordinator: keeps the texts and draws them over the scene. The engine
/// creates the one HUD at start-up and deletes it at shutdown.
#pragma GCC visibility push(default)

class iContext;
class iText;
class iTexture;

/// A movable rectangle over the view, in fractions of the client area, holding up to 50 texts over a
/// translucent background picture. The "Toggle HUD" action shows or hides it (at most twice a
/// second) and four actions move it while held. All `now` arguments are the millisecond clock.
class iHUD {
public:
    /// Creates the background picture's texture (hudBackground.bmp, loaded when first drawn) unless
    /// the program's panel has no background; the engine calls it once after start-up.
    virtual void initialize(int now) = 0;
    /// Uses `t` as the background picture (not owned; null for none).
    virtual void setBackground(iTexture* t) = 0;
    /// Registers a text (its constructor calls it). Returns false for null or when the table is full.
    virtual bool add(iText* t) = 0;
    /// After a confirmed reconfiguration: restarts the time measure.
    virtual void reset(int now) = 0;
    /// The application regained the focus: the texts' fonts come back; restarts the time measure.
    virtual void restore(int now) = 0;
    /// Shows or hides the HUD on its action and moves it by 0.0005 of the client area per
    /// millisecond a move action is held; the engine calls it every frame.
    virtual void update(int now) = 0;
    /// The left edge, as a fraction of the client area.
    virtual float left() const = 0;
    /// The top edge, as a fraction of the client area.
    virtual float top() const = 0;
    /// The width, as a fraction of the client area (at least 0.2).
    virtual float width() const = 0;
    /// The height, as a fraction of the client area (at least 0.2).
    virtual float height() const = 0;
    /// Draws the background and every text while the HUD is on; the engine calls it every frame
    /// after the scene, between the display's beginDrawHUD() and endDrawFrame().
    virtual void render() = 0;
    /// The application lost the focus: the texts give up their fonts' device state.
    virtual void suspend() = 0;
    /// Before a reconfiguration: the texts give up their fonts.
    virtual void release() = 0;
    /// Unregisters a text (its destructor calls it). Returns whether it was registered.
    virtual bool remove(iText* t) = 0;
    /// Deletes the texts still registered, then the HUD.
    virtual void Delete() = 0;
    /// Whether the HUD is shown.
    virtual bool isOn() const = 0;

protected:
    ~iHUD() = default;
};

/// Creates the HUD (shown, where the program's panel stands: by default at the top right of the
/// client area) and makes it the one texts register with.
iHUD* CreateHUD(iContext* context);

#pragma GCC visibility pop

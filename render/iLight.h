#pragma once
/// @file
/// A light source placed and aimed by its frame: point, spot or distant.
#include "math/Colour.h"
#include "scene/Frame.h"
#pragma GCC visibility push(default)

class iText;

/// The kinds of light, as iLight::type() tells them.
enum LightType : int {
    POINT_LIGHT = 0,    ///< shines from its position in every direction
    SPOT_LIGHT = 1,     ///< shines from its position in a cone along its z axis
    DISTANT_LIGHT = 2,  ///< shines everywhere along its z axis
};

/// A light: a frame (its position places point and spot lights, its z axis aims spot and distant
/// lights) with colours, range and attenuation. The design creates lights with CreatePointLight,
/// CreateSpotLight and CreateDistantLight; each registers with the lighting coordinator, which
/// updates it every frame and deletes it when it goes. At most 8 lights are lit at once.
class iLight : public Frame {
public:
    /// A copy with the same kind, colours and place, registered with the lighting coordinator.
    virtual iLight* clone() const = 0;
    /// Shows the light's state in `text` ("+" on, "o" off) from then on.
    virtual void setIndicator(iText* text) = 0;
    /// The application regained the focus (the lighting coordinator passes the millisecond clock).
    virtual void restore(int now) = 0;
    /// The kind: a LightType.
    virtual int type() const = 0;
    /// The diffuse colour.
    virtual Colour diffuse() const = 0;
    /// The ambient colour.
    virtual Colour ambient() const = 0;
    /// The specular colour.
    virtual Colour specular() const = 0;
    /// The distance in world units beyond which a point or spot light lights nothing.
    virtual float range() const = 0;
    /// The attenuation factors (a0, a1, a2) in x, y, z: the light falls off as 1 / (a0 + a1 d + a2 d^2)
    /// at distance d.
    virtual Vector attenuation() const = 0;
    /// For a spot light: the outer cone angle phi, the inner cone angle theta (radians) and the
    /// falloff between them, in x, y, z; zero for the other kinds.
    virtual Vector spot() const = 0;
    /// Switches the light on or off at the next update, unless the last accepted toggle was at most
    /// 500 ms before `now` (milliseconds). Returns whether the light will be on. The design calls it
    /// when its action is pressed.
    virtual bool toggle(int now) = 0;
    /// Applies a pending switch, or moves the lit light to its frame's present place; the lighting
    /// coordinator calls it every frame.
    virtual void update() = 0;
    /// Writes the state into the indicator text, if there is one.
    virtual void showState(bool on) = 0;
    /// The application lost the focus: gives up the device light; a lit light is lit again next update.
    virtual void suspend() = 0;
    /// Removes the light from the lighting coordinator and destroys it.
    virtual void Delete() = 0;
};

/// A light shining from its frame's position in every direction, up to `range` world units, with
/// attenuation 1 / (a0 + a1 d + a2 d^2); `on` lights it from the first frame.
iLight* CreatePointLight(Colour diffuse, Colour ambient, Colour specular, float range, bool on,
                         float attenuation0, float attenuation1, float attenuation2);
/// A point light limited to a cone along its frame's z axis: full inside `theta`, nothing outside
/// `phi` (full cone angles in radians), `falloff` shaping the ring between.
iLight* CreateSpotLight(Colour diffuse, Colour ambient, Colour specular, float range, bool on,
                        float attenuation0, float attenuation1, float attenuation2,
                        float phi, float theta, float falloff);
/// A light from far away along its frame's z axis, the same everywhere.
iLight* CreateDistantLight(Colour diffuse, Colour ambient, Colour specular, bool on);
/// A copy of `light` (null for null).
iLight* Clone(const iLight* light);

#pragma GCC visibility pop

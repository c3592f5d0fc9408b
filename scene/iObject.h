#pragma once
/// @file
/// A drawable item of the scene.
#include "scene/BoundedVolume.h"
#include "math/Colour.h"
#pragma GCC visibility push(default)

class iText;
class iTexture;
class iGraphic;

/// Writes a text about a frame into a 256-character buffer and returns the text to show.
using Formatter = const wchar_t* (*)(wchar_t* buffer, const iFrame* frame);

/// A drawable item: a frame with surface colours (one per subset), optional textures and the
/// geometry of its kind. The design creates objects with the kinds' factories (CreateBox,
/// CreateGrid, CreateMeshBox, CreateSkyBox, CreateStockObject, CreateBillboard, CreateModel); each
/// registers with the scene, which draws it every frame and deletes it when the scene goes.
class iObject : public BoundedVolume {
public:
    /// A copy with the same kind, colours, textures and place, registered with the scene.
    virtual iObject* clone() const = 0;
    /// Keeps `text` showing what `f` writes about this object, refreshed each time the object is
    /// drawn; up to five texts. positionText and headingText are ready-made formatters.
    virtual void attachText(iText* text, Formatter f) = 0;
    /// Uses `list[i]` as the texture of subset i, for `n` subsets; `filter` 0 keeps the present
    /// filter. The textures stay owned by the scene.
    virtual void attachTextures(iTexture** list, int n, unsigned filter) = 0;
    /// Uses one texture for the whole object; `filter` 0 keeps the present filter.
    virtual void attachTexture(iTexture* t, unsigned filter) = 0;
    /// Draws the object when `opaquePass` matches it: opaque objects (every colour's alpha 1) in the
    /// opaque pass, the others in the translucent pass. The scene calls it twice each frame.
    virtual void render(bool opaquePass) = 0;
    /// The surface colour of `subset` (clamped to the colours there are).
    virtual Colour reflectivity(int subset) const = 0;
    /// The subset being drawn; the graphic reads it while drawing.
    virtual int subset() const = 0;
    /// The object's geometry, or null for a kind without one.
    virtual iGraphic* graphic() const = 0;
    /// Gives up the device resources when the application loses the focus; re-made on the next draw.
    virtual void suspend() = 0;
    /// Gives up the device resources before a reconfiguration; re-made on the next draw.
    virtual void release() = 0;
    /// Removes the object from the scene and destroys it.
    virtual void Delete() = 0;
};

/// A copy of `object` (null for null), registered with the scene.
iObject* Clone(const iObject* object);

#pragma GCC visibility pop

#pragma once
/// @file
/// The common part of every drawable kind: surface colours per subset, optional textures per subset,
/// registration with the scene coordinator and up to five heads-up texts kept up to date.
#include "scene/iObject.h"
#pragma GCC visibility push(default)

/// What every object kind shares; the kinds derive from it, a design uses them through iObject.
class Object : public iObject {
public:
    /// The most heads-up texts an object keeps up to date.
    static constexpr int MAX_ATTACHMENTS = 5;
    /// Linear minification and linear magnification.
    static constexpr unsigned DEFAULT_FILTER = 0x12;

    /// An object of `n` subsets with these surface colours (copied), registered with the scene.
    Object(const Colour* colours, int n);
    /// A copy of the colours, textures and frame, registered with the scene.
    Object(const Object& src);
    /// Takes the colours, textures and frame of another object.
    Object& operator=(const Object& src);
    ~Object() override;

    iObject* clone() const override { return nullptr; }
    void attachText(iText* text, Formatter f) override;
    void attachTextures(iTexture** list, int n, unsigned filter) override;
    void attachTexture(iTexture* t, unsigned filter) override;
    void render(bool opaquePass) override;
    Colour reflectivity(int subset) const override;
    int subset() const override { return current; }
    void suspend() override;
    void release() override;
    void Delete() override { delete this; }

    /// Whether every surface colour is opaque (the object draws in the opaque pass).
    bool isOpaque() const { return opaque; }
    /// The texture filter in use.
    unsigned textureFilter() const { return filter; }
    /// How many subsets carry a texture entry.
    int subsetCount() const { return subsets; }
    /// Subset i's texture, or null.
    iTexture* texture(int i) const { return textures && i >= 0 && i < subsets ? textures[i] : nullptr; }
    /// How many heads-up texts are attached.
    int attachmentCount() const { return nAttachments; }

private:
    void registerWithScene(const wchar_t* refusal);
    void setColours(const Colour* colours, int n);

    Colour* reflectivities = nullptr;  // owned, nColours entries
    int nColours = 0;
    iTexture** textures = nullptr;     // owned array, subsets entries; the textures are not owned
    int subsets = 0;
    int current = 0;
    unsigned filter = DEFAULT_FILTER;
    bool opaque = true;
    int nAttachments = 0;
    iText* texts[MAX_ATTACHMENTS] = {};
    Formatter formatters[MAX_ATTACHMENTS] = {};
};

#pragma GCC visibility pop

#pragma once
// The common part of every drawable kind: surface colours per subset, optional textures per subset,
// registration with the scene coordinator and up to five heads-up texts kept up to date.
#include "scene/iObject.h"

class Object : public iObject {
public:
    static constexpr int MAX_ATTACHMENTS = 5;
    // Linear minification and linear magnification.
    static constexpr unsigned DEFAULT_FILTER = 0x12;

    Object(const Colour* colours, int n);
    Object(const Object& src);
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

    // Read-only views for designs and tests.
    bool isOpaque() const { return opaque; }
    unsigned textureFilter() const { return filter; }
    int subsetCount() const { return subsets; }
    iTexture* texture(int i) const { return textures && i >= 0 && i < subsets ? textures[i] : nullptr; }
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

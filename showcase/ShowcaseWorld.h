#pragma once
// The showcase's objects: one of every kind the framework offers, with the generated textures. The
// scene coordinator owns them all; these are the design's handles.

class iObject;
class iTexture;

namespace showcase {

enum StockShape { SPHERE, CYLINDER, TORUS, TEAPOT, STOCK_SHAPES };

struct World {
    iObject* sky = nullptr;
    iObject* floor = nullptr;
    iObject* leftBox = nullptr;
    iObject* rightBox = nullptr;  // a mesh box with a texture on every face
    iObject* topBox = nullptr;
    iObject* childBox = nullptr;  // attached to the top box
    iObject* stock[STOCK_SHAPES] = {};
    iObject* billboards[4] = {};  // types 1 to 4
};

// Texture files, in resources\textures, made by tools/make-showcase-textures.
inline constexpr const wchar_t* SKY_TEXTURE = L"showcaseSky.png";
inline constexpr const wchar_t* CRATE_TEXTURE = L"showcaseCrate.png";
inline constexpr const wchar_t* FLARE_TEXTURE = L"showcaseFlare.png";

World buildWorld();

}  // namespace showcase

#pragma once
#include "platform/Graphics.h"
#include "math/Colour.h"

// The material every graphic derives from an object's colour: the colour as diffuse, 0.7 of it as
// ambient, white highlights of power 100, nothing emitted; all but emissive keep the colour's alpha.
platform::MaterialRecord materialFrom(const Colour& c);

/*
 * Derives a material from one colour by fixed factors: a red of 0.5 gives an ambient red of 0.35.
 */
#include "render/Material.h"

platform::MaterialRecord materialFrom(const Colour& c) {
    platform::MaterialRecord m;
    m.diffuse = {c.r, c.g, c.b, c.a};
    m.ambient = {0.7f * c.r, 0.7f * c.g, 0.7f * c.b, c.a};
    m.specular = {1, 1, 1, c.a};
    m.emissive = {0, 0, 0, 0};
    m.power = 100;
    return m;
}

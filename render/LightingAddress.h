#pragma once
// The lighting coordinator every light registers with, or null.
class iLighting;

iLighting* LightingAddress();
void setLightingAddress(iLighting* lighting);

#pragma once
// The context's volume and speed settings (0..100, 50 normal) as voice volume and frequency ratio.

float volumeFactor(int setting);
float frequencyFactor(int setting);

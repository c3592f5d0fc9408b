#pragma once
// The display the device-side classes ask for its size, or null: the display records itself at
// construction and clears it at destruction.
class iDisplay;

iDisplay* DisplayAddress();
void setDisplayAddress(iDisplay* display);

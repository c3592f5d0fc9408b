#pragma once
// The heads-up display texts register with, or null: the HUD's constructor records it and its
// destructor clears it.
class iHUD;

iHUD* HUDAddress();
// Records `hud` as the one texts register with (null clears it); the HUD's constructor and destructor
// call it.
void setHUDAddress(iHUD* hud);

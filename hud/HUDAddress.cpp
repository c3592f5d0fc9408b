// The process-wide pointer to the live heads-up display.
#include "hud/HUDAddress.h"
#include "hud/iHUD.h"

namespace {
iHUD* liveHUD = nullptr;
}

iHUD* HUDAddress() { return liveHUD; }
void setHUDAddress(iHUD* hud) { liveHUD = hud; }

/*
 * Holds the one process-wide table of component factories, which starts with the real functions
 * and can be replaced whole or entry by entry.
 */
#include "core/EngineFactories.h"

#include "audio/iAudio.h"
#include "audio/iSoundCard.h"
#include "core/iUserDialog.h"
#include "core/iWindow.h"
#include "game/iDesign.h"
#include "hud/iHUD.h"
#include "input/iJoystick.h"
#include "input/iKeyboard.h"
#include "input/iMouse.h"
#include "render/iDisplay.h"
#include "render/iLighting.h"
#include "scene/iScene.h"
#include "scene/iViewing.h"

// Filled by position, so the order must follow the struct's fields; the two flags left out stay
// false.
EngineFactories realEngineFactories() {
    return {CreateUserDialog, CreateWindow, CreateKeyboard, CreateMouse, CreateJoystick,
            CreateDisplay,    CreateSoundCard, CreateScene, CreateViewing, CreateLighting,
            CreateAudio,      CreateHUD,    CreateDesign};
}

EngineFactories& engineFactories() {
    static EngineFactories table = realEngineFactories();
    return table;
}

// Copies the flags along with the functions. An engine already built keeps its components.
void useEngineFactories(const EngineFactories& table) { engineFactories() = table; }

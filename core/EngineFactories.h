#pragma once
// The factories the engine creates its thirteen components with. They are the real Create* functions;
// a program installs its design, a test replaces entries to watch components it does not own.
#include "platform/Handles.h"

class iContext;
class iUserDialog;
class iWindow;
class iKeyboard;
class iMouse;
class iJoystick;
class iDisplay;
class iSoundCard;
class iScene;
class iViewing;
class iLighting;
class iAudio;
class iHUD;
class iDesign;

struct EngineFactories {
    iUserDialog* (*userDialog)(InstanceHandle, iContext*);
    iWindow* (*window)(InstanceHandle, int, iContext*);
    iKeyboard* (*keyboard)(InstanceHandle, iContext*);
    iMouse* (*mouse)(InstanceHandle, iContext*);
    iJoystick* (*joystick)(InstanceHandle, iContext*);
    iDisplay* (*display)(iContext*);
    iSoundCard* (*soundCard)(iContext*);
    iScene* (*scene)(iContext*);
    iViewing* (*viewing)(iContext*);
    iLighting* (*lighting)(iContext*);
    iAudio* (*audio)(iContext*);
    iHUD* (*hud)(iContext*);
    iDesign* (*design)(iContext*);
    bool drawEveryFrame = false;
};

// The real factories.
EngineFactories realEngineFactories();
// The table the next engine is built from; real until a program installs its own (app/ProgramInstall)
// or a test changes it.
EngineFactories& engineFactories();
void useEngineFactories(const EngineFactories& table);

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
    // Draw and present every frame, even one in which nothing that shows has changed (by default such
    // a frame runs its updates but leaves the last picture on the screen).
    bool drawEveryFrame = false;
    // Every drawn frame draws the whole picture (by default a frame after placements changed alone
    // redraws only the pixels they touch).
    bool wholePictures = false;
    // Frames keep the display's pace. Off (offscreen, where nobody watches): a frame that drew is
    // followed by the next at once; one that drew nothing still waits as usual.
    bool pacedFrames = true;
    // Start-up shows the configuration dialog. Off: start-up takes its defaults unasked; F1 still
    // shows it, since whoever presses F1 asks for it.
    bool dialogAtStartUp = true;
};

// The real factories.
EngineFactories realEngineFactories();
// The table the next engine is built from; real until a program installs its own (app/ProgramInstall)
// or a test changes it.
EngineFactories& engineFactories();
void useEngineFactories(const EngineFactories& table);

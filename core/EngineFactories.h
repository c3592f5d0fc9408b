#pragma once
/// @file
/// The factories the engine creates its thirteen components with. They are the real Create* functions;
/// a test replaces entries before CreateEngine to watch components it does not own.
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

/// One factory per component, in the order the engine creates them. A program sets `design` to its
/// own design factory before the engine is created; tests may replace any entry.
struct EngineFactories {
    /// Creates the configuration dialog component (CreateUserDialog).
    iUserDialog* (*userDialog)(InstanceHandle, iContext*);
    /// Creates the window component (CreateWindow).
    iWindow* (*window)(InstanceHandle, int, iContext*);
    /// Creates the keyboard component (CreateKeyboard).
    iKeyboard* (*keyboard)(InstanceHandle, iContext*);
    /// Creates the mouse component (CreateMouse).
    iMouse* (*mouse)(InstanceHandle, iContext*);
    /// Creates the controller component (CreateJoystick).
    iJoystick* (*joystick)(InstanceHandle, iContext*);
    /// Creates the display (CreateDisplay).
    iDisplay* (*display)(iContext*);
    /// Creates the sound card (CreateSoundCard).
    iSoundCard* (*soundCard)(iContext*);
    /// Creates the scene coordinator (CreateScene).
    iScene* (*scene)(iContext*);
    /// Creates the viewing coordinator (CreateViewing).
    iViewing* (*viewing)(iContext*);
    /// Creates the lighting coordinator (CreateLighting).
    iLighting* (*lighting)(iContext*);
    /// Creates the audio coordinator (CreateAudio).
    iAudio* (*audio)(iContext*);
    /// Creates the HUD (CreateHUD).
    iHUD* (*hud)(iContext*);
    /// Creates the program's design (CreateDesign for the match).
    iDesign* (*design)(iContext*);
};

/// The real factories.
EngineFactories realEngineFactories();
/// The table the next engine is built from; real until a test changes it.
EngineFactories& engineFactories();

#pragma once
// The live engine, or null when there is none: the window and the configuration dialog reach it here.
class iEngine;

iEngine* EngineAddress();

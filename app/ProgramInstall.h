#pragma once
// Puts a program into the engine: while it lives, the next engine makes the program's design, draws as
// the program asks, and the next context holds the program's actions. It puts back what was there when
// it goes. One at a time; the program it is given must outlive it.
#include "app/Program.h"
#include "core/EngineFactories.h"
#include "core/Presentation.h"

class ProgramInstall {
public:
    // `components`: the factories of the other twelve components (the real ones unless a test or a
    // bench watches them).
    explicit ProgramInstall(const Program& program, const EngineFactories& components = realEngineFactories());
    ~ProgramInstall();
    ProgramInstall(const ProgramInstall&) = delete;
    ProgramInstall& operator=(const ProgramInstall&) = delete;

private:
    EngineFactories saved;
    Presentation presentation;
};

#include "app/ProgramInstall.h"

#include "core/Actions.h"

namespace {

// The engine's table holds plain functions; this one reaches the program installed.
const Program* installed = nullptr;

iDesign* createInstalledDesign(iContext* context) { return installed->design(context); }

}  // namespace

ProgramInstall::ProgramInstall(const Program& program, const EngineFactories& components)
    : saved(engineFactories()) {
    installed = &program;
    EngineFactories table = components;
    if (program.design) table.design = createInstalledDesign;
    table.drawEveryFrame = program.engine.drawEveryFrame;
    table.wholePictures = program.engine.wholePictures;
    useEngineFactories(table);
    useActions(program.actions.empty() ? nullptr : &program.actions);
}

ProgramInstall::~ProgramInstall() {
    useActions(nullptr);
    useEngineFactories(saved);
    installed = nullptr;
}

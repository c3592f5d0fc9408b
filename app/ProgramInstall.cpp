#include "app/ProgramInstall.h"

#include "core/Actions.h"

namespace {

// The engine's table holds plain functions; this one reaches the program installed.
const Program* installed = nullptr;

iDesign* createInstalledDesign(iContext* context) { return installed->design(context, *installed); }

}  // namespace

ProgramInstall::ProgramInstall(const Program& program, const EngineFactories& components)
    : saved(engineFactories()) {
    installed = &program;
    EngineFactories table = components;
    if (program.design) table.design = createInstalledDesign;
    table.drawEveryFrame = program.drawEveryFrame;
    table.wholePictures = program.wholePictures;
    // Offscreen nobody watches a display, so frames need not keep its pace.
    table.pacedFrames = program.screenshot.empty();
    table.dialogAtStartUp = program.dialog == DialogPolicy::shown;
    useEngineFactories(table);
    useActions(program.actions.empty() ? nullptr : &program.actions);
}

ProgramInstall::~ProgramInstall() {
    useActions(nullptr);
    useEngineFactories(saved);
    installed = nullptr;
}

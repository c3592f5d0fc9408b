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
    presentation.windowTitle = program.identity.windowTitle;
    presentation.dialogTitle = program.identity.dialogTitle;
    presentation.clientWidth = program.identity.clientWidth;
    presentation.clientHeight = program.identity.clientHeight;
    presentation.cameraTexts = program.screen.cameraTexts;
    presentation.panel = program.screen.panel;
    usePresentation(&presentation);
}

ProgramInstall::~ProgramInstall() {
    usePresentation(nullptr);
    useActions(nullptr);
    useEngineFactories(saved);
    installed = nullptr;
}

#include "core/Framework.h"

#include "core/Engine.h"
#include "core/iContext.h"

Framework::Framework(InstanceHandle instance, int showCommand) {
    context = CreateContext();
    engine = CreateEngine(instance, showCommand, context);
}

Framework::~Framework() {
    if (engine) engine->Delete();
    if (context) context->Delete();
}

int Framework::run() {
    if (!context || !engine) return 0;
    int exitCode = engine->run();
    // A start-up that failed ends as a failure, so scripts can tell it from a normal end.
    const auto* ours = dynamic_cast<const Engine*>(engine);
    return ours && ours->startFailed() ? startFailedStatus : exitCode;
}

#include "core/Framework.h"

#include "core/iContext.h"
#include "core/iEngine.h"

Framework::Framework(InstanceHandle instance, int showCommand) {
    context = CreateContext();
    engine = CreateEngine(instance, showCommand, context);
}

Framework::~Framework() {
    if (engine) engine->Delete();
    if (context) context->Delete();
}

int Framework::run() {
    if (context && engine) return engine->run();
    return 0;
}

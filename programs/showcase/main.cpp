// The showcase: every object kind, light and sound of the engine, on the real backends.
//   velmora-showcase [--screenshot FILE] [--no-dialog]
#include "app/Run.h"
#include "showcase/ShowcaseDesign.h"

int main(int argc, char** argv) {
    Program showcase;
    showcase.design = [](iContext* context) { return CreateShowcaseDesign(context); };
    return runProgram(showcase, argc, argv);
}

#pragma once
// The live window component: null until it exists, and again after its Delete(). Error reporting
// finds the window here.
class iWindow;

iWindow* WindowAddress();
// Recorded by the window component's constructor, cleared by its destructor.
void setWindowAddress(iWindow* window);

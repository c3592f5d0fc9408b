#pragma once
// The process-wide coordinators of the scene model. Each coordinator publishes itself in its
// constructor and withdraws in its destructor, so items created or destroyed without one find null
// instead of a dangling address.

class iContext;
class iScene;
class iViewing;

// The scene coordinator objects and textures register with, or null.
iScene* SceneAddress();
// The context the scene coordinator was created with (read by sky boxes and billboards), or null.
iContext* SceneContext();
// The viewing coordinator cameras register with, or null.
iViewing* ViewingAddress();

void setSceneAddress(iScene* scene);
void setSceneContext(iContext* context);
void setViewingAddress(iViewing* viewing);

/*
 * Keeps three process-wide pointers, null until set; the setters only overwrite them, without
 * owning, deleting or locking, so the last call wins.
 */
#include "scene/SceneAddress.h"

namespace {
iScene* liveScene = nullptr;
iContext* sceneContext = nullptr;
iViewing* liveViewing = nullptr;
}  // namespace

iScene* SceneAddress() { return liveScene; }
iContext* SceneContext() { return sceneContext; }
iViewing* ViewingAddress() { return liveViewing; }

void setSceneAddress(iScene* scene) { liveScene = scene; }
void setSceneContext(iContext* context) { sceneContext = context; }
void setViewingAddress(iViewing* viewing) { liveViewing = viewing; }

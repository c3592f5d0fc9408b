#pragma once
// What the headless graphics backend (NullGraphics.h) records and fails on demand: one operation for
// each function of the graphics system, the device and what it makes (buffers, textures, sprite
// batches, meshes). A test names a fault with one of these, so a fault on an operation that does not
// exist cannot compile.
#include <ostream>

namespace platform {

enum class GraphicsOperation {
    // The system.
    createGraphicsSystem, adapterCount, adapterInfo, modeCount, mode, desktopMode, checkDepthFormat,
    capabilities, createDevice,
    // The device.
    status, reset, clear, setScissor, beginScene, endScene, present, setTransform, setRenderState,
    setSamplerState, setTexture, setMaterial, setLight, getLight, enableLight, vertexFormat, setVertexFormat,
    createVertexBuffer, createIndexBuffer, setStreamSource, setIndices, drawPrimitive, drawIndexedPrimitive,
    drawInstances, drawIndexedInstances, createTextureFromFile, createTexture, createSpriteBatch,
    createSphere, createCylinder, createTorus, createTeapot, createMesh,
    // What it makes.
    lockVertexBuffer, unlockVertexBuffer, lockIndexBuffer, unlockIndexBuffer, updateTexture,
    spriteBegin, spriteDraw, spriteEnd, spriteLost, spriteReset,
    lockMeshVertices, lockMeshIndices, lockMeshAttributes, drawSubset,
};
// The operation's name as the interface spells it ("createVertexBuffer"); tests print it with <<.
const char* nameOf(GraphicsOperation operation);
std::ostream& operator<<(std::ostream& out, GraphicsOperation operation);

}  // namespace platform

#include "platform/null/GraphicsOperation.h"

namespace platform {

using Op = GraphicsOperation;

const char* nameOf(GraphicsOperation operation) {
    // No default: a new operation without its name here is a warning.
    switch (operation) {
        case Op::createGraphicsSystem: return "createGraphicsSystem";
        case Op::adapterCount: return "adapterCount";
        case Op::adapterInfo: return "adapterInfo";
        case Op::modeCount: return "modeCount";
        case Op::mode: return "mode";
        case Op::desktopMode: return "desktopMode";
        case Op::checkDepthFormat: return "checkDepthFormat";
        case Op::capabilities: return "capabilities";
        case Op::createDevice: return "createDevice";
        case Op::status: return "status";
        case Op::reset: return "reset";
        case Op::clear: return "clear";
        case Op::setScissor: return "setScissor";
        case Op::beginScene: return "beginScene";
        case Op::endScene: return "endScene";
        case Op::present: return "present";
        case Op::setTransform: return "setTransform";
        case Op::setRenderState: return "setRenderState";
        case Op::setSamplerState: return "setSamplerState";
        case Op::setTexture: return "setTexture";
        case Op::setMaterial: return "setMaterial";
        case Op::setLight: return "setLight";
        case Op::getLight: return "getLight";
        case Op::enableLight: return "enableLight";
        case Op::vertexFormat: return "vertexFormat";
        case Op::setVertexFormat: return "setVertexFormat";
        case Op::createVertexBuffer: return "createVertexBuffer";
        case Op::createIndexBuffer: return "createIndexBuffer";
        case Op::setStreamSource: return "setStreamSource";
        case Op::setIndices: return "setIndices";
        case Op::drawPrimitive: return "drawPrimitive";
        case Op::drawIndexedPrimitive: return "drawIndexedPrimitive";
        case Op::drawInstances: return "drawInstances";
        case Op::drawIndexedInstances: return "drawIndexedInstances";
        case Op::createTextureFromFile: return "createTextureFromFile";
        case Op::createTexture: return "createTexture";
        case Op::createSpriteBatch: return "createSpriteBatch";
        case Op::createSphere: return "createSphere";
        case Op::createCylinder: return "createCylinder";
        case Op::createTorus: return "createTorus";
        case Op::createTeapot: return "createTeapot";
        case Op::createMesh: return "createMesh";
        case Op::lockVertexBuffer: return "lockVertexBuffer";
        case Op::unlockVertexBuffer: return "unlockVertexBuffer";
        case Op::lockIndexBuffer: return "lockIndexBuffer";
        case Op::unlockIndexBuffer: return "unlockIndexBuffer";
        case Op::updateTexture: return "updateTexture";
        case Op::spriteBegin: return "spriteBegin";
        case Op::spriteDraw: return "spriteDraw";
        case Op::spriteEnd: return "spriteEnd";
        case Op::spriteLost: return "spriteLost";
        case Op::spriteReset: return "spriteReset";
        case Op::lockMeshVertices: return "lockMeshVertices";
        case Op::lockMeshIndices: return "lockMeshIndices";
        case Op::lockMeshAttributes: return "lockMeshAttributes";
        case Op::drawSubset: return "drawSubset";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, GraphicsOperation operation) { return out << nameOf(operation); }

}  // namespace platform

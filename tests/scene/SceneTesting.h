#pragma once
// Test doubles and fixtures for the scene model: a working directory of its own for error.log, a
// context and scene coordinator, and recording stand-ins for graphics, textures and texts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/iContext.h"
#include "hud/iText.h"
#include "render/iGraphic.h"
#include "render/iTexture.h"
#include "scene/GraphicObject.h"
#include "scene/Scene.h"
#include "scene/SceneAddress.h"
#include "support/ScratchDirectory.h"

namespace scenetest {

// What the doubles did, in order, as short lines ("draw 0", "attach T1 18", ...).
inline std::vector<std::string>& events() {
    static std::vector<std::string> list;
    return list;
}

using TemporaryDirectory = testsupport::ScratchDirectory;

// Records every draw with the subset, colour and world transform the object offers at that moment.
class FakeGraphic : public iGraphic {
public:
    struct Draw {
        int subset;
        Colour colour;
        Matrix world;
    };
    explicit FakeGraphic(std::string name_ = "G") : name(std::move(name_)) {}
    iGraphic* clone() const override { return new FakeGraphic(name + "'"); }
    void addQuad(Vector, Vector, Vector, Vector, Vector) override {}
    int addVertex(Vector, Vector, float, float) override { return 0; }
    void setup(iObject*) override {}
    void draw(iObject* o) override {
        draws.push_back({o->subset(), o->reflectivity(o->subset()), o->world()});
        events().push_back("draw " + name + " " + std::to_string(o->subset()));
    }
    void suspend() override { events().push_back("suspend " + name); }
    void release() override { events().push_back("release " + name); }
    void Delete() override {
        events().push_back("delete " + name);
        delete this;
    }

    std::string name;
    std::vector<Draw> draws;
};

class FakeTexture : public iTexture {
public:
    explicit FakeTexture(std::string name_) : name(std::move(name_)) {}
    iTexture* clone() const override { return new FakeTexture(name); }
    void attach(int stage, unsigned filter) override {
        events().push_back("attach " + name + " " + std::to_string(stage) + " " + std::to_string(filter));
    }
    void detach(int stage) override { events().push_back("detach " + name + " " + std::to_string(stage)); }
    void render(float, float, float, float, unsigned char) override {}
    const wchar_t* file() const override { return L""; }
    void suspend() override { events().push_back("suspend " + name); }
    void release() override { events().push_back("release " + name); }
    void Delete() override {
        events().push_back("delete " + name);
        delete this;
    }

    std::string name;
};

// Keeps every text it was set to.
class FakeText : public iText {
public:
    iText* clone() const override { return nullptr; }
    void restore() override {}
    void set(const wchar_t* text) override { sets.emplace_back(text ? text : L"(null)"); }
    float left() const override { return 0; }
    float top() const override { return 0; }
    float right() const override { return 0; }
    float bottom() const override { return 0; }
    const wchar_t* text() const override { return sets.empty() ? nullptr : sets.back().c_str(); }
    void draw() override {}
    unsigned alignment() const override { return 0; }
    void suspend() override {}
    void release() override {}
    void Delete() override {}

    std::vector<std::wstring> sets;
};

// An object kind of the tests' own, drawn through whatever graphic it is given (owned).
class TestObject : public GraphicObject {
public:
    TestObject(const Colour* colours, int n, iGraphic* g) : GraphicObject(colours, n, g) {}
    TestObject(std::initializer_list<Colour> colours, iGraphic* g = new FakeGraphic)
        : GraphicObject(colours.begin(), static_cast<int>(colours.size()), g) {}
    TestObject(const TestObject&) = default;
    TestObject& operator=(const TestObject&) = default;
    iObject* clone() const override { return new TestObject(*this); }
    FakeGraphic* fake() const { return dynamic_cast<FakeGraphic*>(graphic()); }
};

// A context with a camera at the origin looking along +z with +y up, near 1, far 2000, a field of
// view of 0.9 and an aspect of 4 / 3, and a scene coordinator on it.
class SceneTest : public testing::Test {
protected:
    void SetUp() override {
        events().clear();
        context = CreateContext();
        lookFrom(Vector(0, 0, 0), Vector(0, 0, 1), Vector(0, 1, 0));
        context->setFloat(NEAR_CLIP, 1);
        context->setFloat(FAR_CLIP, 2000);
        context->setFloat(FIELD_OF_VIEW, 0.9f);
        context->setFloat(ASPECT, 4.0f / 3.0f);
        scene = static_cast<Scene*>(CreateScene(context));
    }
    void TearDown() override {
        if (scene) scene->Delete();
        context->Delete();
    }
    void lookFrom(Vector position, Vector heading, Vector up) {
        context->setVector(CAMERA_POSITION, position);
        context->setVector(CAMERA_HEADING, heading);
        context->setVector(CAMERA_UP, up);
    }
    // Both passes, as the engine runs them every frame.
    void frame() {
        scene->render(true);
        scene->render(false);
    }
    static std::vector<std::string> errors() { return TemporaryDirectory::errors(); }

    TemporaryDirectory directory;
    iContext* context = nullptr;
    Scene* scene = nullptr;
};

}  // namespace scenetest

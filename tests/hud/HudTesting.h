#pragma once
// Shared pieces of the HUD tests: a scratch working directory for error.log, held actions, and
// stand-in texts and textures that write what happens to them into one journal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Actions.h"
#include "core/iContext.h"
#include "hud/HUDAddress.h"
#include "hud/iHUD.h"
#include "hud/iText.h"
#include "render/iTexture.h"
#include "support/ScratchDirectory.h"

namespace hudtest {

namespace fs = std::filesystem;

using testsupport::ScratchDirectory;

using Journal = std::vector<std::string>;

// A text that only records the HUD's calls; it unregisters itself when deleted, as a real one does.
class JournalText final : public iText {
public:
    JournalText(std::string name, Journal& journal) : name(std::move(name)), journal(journal) {}
    iText* clone() const override { return nullptr; }
    void restore() override { journal.push_back("restore " + name); }
    void set(const wchar_t*) override {}
    float left() const override { return 0; }
    float top() const override { return 0; }
    float right() const override { return 0; }
    float bottom() const override { return 0; }
    const wchar_t* text() const override { return nullptr; }
    void draw() override { journal.push_back("draw " + name); }
    unsigned alignment() const override { return 0; }
    void suspend() override { journal.push_back("suspend " + name); }
    void release() override { journal.push_back("release " + name); }
    void Delete() override {
        journal.push_back("delete " + name);
        if (iHUD* hud = HUDAddress()) hud->remove(this);
        delete this;
    }

private:
    ~JournalText() = default;
    std::string name;
    Journal& journal;
};

class JournalTexture final : public iTexture {
public:
    explicit JournalTexture(Journal& journal) : journal(journal) {}
    iTexture* clone() const override { return nullptr; }
    void attach(int, unsigned) override {}
    void detach(int) override {}
    void render(float x, float y, float w, float h, unsigned char alpha) override {
        journal.push_back("background");
        this->x = x, this->y = y, this->w = w, this->h = h, this->alpha = alpha;
    }
    const wchar_t* file() const override { return L"hudBackground.bmp"; }
    void suspend() override {}
    void release() override {}
    void Delete() override { delete this; }

    float x = 0, y = 0, w = 0, h = 0;
    int alpha = -1;

private:
    Journal& journal;
};

// A context whose actions are held or let go by the test.
class Actions {
public:
    Actions() : context(CreateContext()) {}
    ~Actions() { context->Delete(); }
    void hold(int action, bool down = true) { context->setPressed(KEYBOARD, context->boundKey(action), down); }
    iContext* get() const { return context; }

private:
    iContext* context;
};

// A HUD on held actions, in a scratch directory; deleted after the test unless the test did.
class WithHud : public testing::Test {
protected:
    void SetUp() override { hud = CreateHUD(actions.get()); }
    void TearDown() override {
        if (hud) hud->Delete();
    }

    ScratchDirectory scratch;
    Actions actions;
    Journal journal;
    iHUD* hud = nullptr;
};

}  // namespace hudtest

#pragma once
// A heads-up display that keeps the texts registering with it, so their places and contents can be
// read, and draws nothing. Its panel stands where it is told (a unit square by default).
#include <algorithm>
#include <vector>

#include "hud/iHUD.h"

namespace testsupport {

class RecordingHUD : public iHUD {
public:
    RecordingHUD() = default;
    // At the place and size of `panel`.
    explicit RecordingHUD(const iHUD& panel)
        : x(panel.left()), y(panel.top()), w(panel.width()), h(panel.height()) {}
    void initialize(int) override {}
    void setBackground(iTexture*) override {}
    bool add(iText* t) override {
        texts.push_back(t);
        return true;
    }
    void reset(int) override {}
    void restore(int) override {}
    void update(int) override {}
    float left() const override { return x; }
    float top() const override { return y; }
    float width() const override { return w; }
    float height() const override { return h; }
    void render() override {}
    void suspend() override {}
    void release() override {}
    bool remove(iText* t) override {
        std::erase(texts, t);
        return true;
    }
    void Delete() override {}
    bool isOn() const override { return true; }

    std::vector<iText*> texts;

private:
    float x = 0, y = 0, w = 1, h = 1;
};

}  // namespace testsupport

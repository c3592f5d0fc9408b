#pragma once
// An indicator text that keeps what it was last set to, for items that show their state in one.
#include <string>

#include "hud/iText.h"

namespace testsupport {

class StubText final : public iText {
public:
    std::wstring shown;
    iText* clone() const override { return nullptr; }
    void restore() override {}
    void set(const wchar_t* text) override { shown = text; }
    float left() const override { return 0; }
    float top() const override { return 0; }
    float right() const override { return 0; }
    float bottom() const override { return 0; }
    const wchar_t* text() const override { return shown.c_str(); }
    void draw() override {}
    unsigned alignment() const override { return 0; }
    void suspend() override {}
    void release() override {}
    void Delete() override {}
};

}  // namespace testsupport

#pragma once
// A design that hands every call on to the design it wraps, and deletes it with itself: a test or a
// bench overrides the call it watches, holds back or follows up, and the engine sees one design.
#include "game/iDesign.h"

namespace testsupport {

class WrappedDesign : public iDesign {
public:
    explicit WrappedDesign(iDesign* inner) : inner(inner) {}
    WrappedDesign(const WrappedDesign&) = delete;
    WrappedDesign& operator=(const WrappedDesign&) = delete;

    void initialize(int now) override { inner->initialize(now); }
    void reset(int now) override { inner->reset(now); }
    void restore(int now) override { inner->restore(now); }
    void update(int now) override { inner->update(now); }
    void Delete() override {
        inner->Delete();
        delete this;
    }

protected:
    virtual ~WrappedDesign() = default;
    iDesign* inner;
};

}  // namespace testsupport

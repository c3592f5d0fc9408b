// Minimal audio coordinator until sounds land: it keeps no sounds and changes nothing.
#include "audio/iAudio.h"

namespace {
class Audio final : public iAudio {
public:
    bool initialize(int) override { return true; }
    bool add(iSound*) override { return true; }
    void reset(int) override {}
    void restore(int) override {}
    void update(int) override {}
    void render(int) override {}
    void suspend() override {}
    bool remove(iSound*) override { return true; }
    void Delete() override { delete this; }
};
}  // namespace

iAudio* CreateAudio(iContext*) { return new Audio; }

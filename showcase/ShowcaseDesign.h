#pragma once
// The showcase: a small lit world with one object of every kind, three lights, five sounds, a flying
// camera and a fixed one, and heads-up texts about them; the actions that the match leaves without a
// meaning move the boxes and switch the lights and sounds. Every part of it is framework; this design
// only builds it and answers the actions.
#include <memory>

#include "game/iDesign.h"
#include "showcase/ShowcaseBoxes.h"
#include "showcase/ShowcaseLights.h"
#include "showcase/ShowcaseSounds.h"
#include "showcase/ShowcaseWorld.h"

class iCamera;

class ShowcaseDesign final : public iDesign {
public:
    explicit ShowcaseDesign(iContext* context) : context(context) {}
    ShowcaseDesign(const ShowcaseDesign&) = delete;
    ShowcaseDesign& operator=(const ShowcaseDesign&) = delete;

    void initialize(int now) override;
    void reset(int now) override { lastUpdate = now; }
    void restore(int now) override { lastUpdate = now; }
    void update(int now) override;
    void Delete() override { delete this; }

    // What the showcase holds, for tests and tools; null before initialize.
    const showcase::World& world() const { return builtWorld; }
    const showcase::ShowcaseBoxes* boxes() const { return boxSet.get(); }
    const showcase::ShowcaseLights* lights() const { return lightSet.get(); }
    const showcase::ShowcaseSounds* sounds() const { return soundSet.get(); }
    const showcase::SoundIndicators& soundIndicators() const { return soundStates; }
    // The top box's x, y and z axes (0, 1, 2), and where the child box is.
    const iText* axisText(int axis) const { return axes[axis].state; }
    const iText* childPlaceText() const { return childPlace.state; }
    iCamera* flyingCamera() const { return flying; }
    iCamera* fixedCamera() const { return fixed; }

private:
    ~ShowcaseDesign() = default;
    void createCameras();
    void createTexts();

    iContext* context;
    int lastUpdate = 0;
    showcase::World builtWorld;
    std::unique_ptr<showcase::ShowcaseBoxes> boxSet;
    std::unique_ptr<showcase::ShowcaseLights> lightSet;
    std::unique_ptr<showcase::ShowcaseSounds> soundSet;
    showcase::SoundIndicators soundStates;
    showcase::Indicator axes[3];
    showcase::Indicator childPlace;
    iCamera* flying = nullptr;  // cameras are owned by the viewing coordinator
    iCamera* fixed = nullptr;
};

iDesign* CreateShowcaseDesign(iContext* context);

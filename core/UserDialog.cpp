// Minimal configuration dialog until the real one lands: it confirms a window without asking.
#include "core/iContext.h"
#include "core/iUserDialog.h"

namespace {
class UserDialog final : public iUserDialog {
public:
    explicit UserDialog(iContext* c) : context(c) {}
    void populate(WindowHandle) override {}
    void populateAdapters(WindowHandle) override {}
    void populateActions(WindowHandle) override {}
    void populateSounds(WindowHandle) override {}
    void populateControllers(WindowHandle) override {}
    void populateKeys(WindowHandle) override {}
    bool configure() override {
        context->setInt(WINDOWED, 1);
        return true;
    }
    bool showResolutions(WindowHandle) override { return true; }
    void showTriggers(WindowHandle) override {}
    void showKey(WindowHandle) override {}
    void changeKey(WindowHandle) override {}
    void showSoundFile(WindowHandle) override {}
    void changeSoundFile(WindowHandle) override {}
    bool saveSelections(WindowHandle) override { return true; }
    void Delete() override { delete this; }

private:
    iContext* context;
};
}  // namespace

iUserDialog* CreateUserDialog(InstanceHandle, iContext* context) { return new UserDialog(context); }

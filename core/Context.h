#pragma once
// The shared state store: attributes, tables and the pressed state of the input devices,
// filled with the built-in vocabulary (keys, actions, sound slots) at construction.
#include <array>
#include <memory>

#include "core/Actions.h"
#include "core/iContext.h"

class Context final : public iContext {
public:
    // A text row: 255 characters and a terminator.
    using Row = std::array<wchar_t, MAX_DESC + 1>;

    Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    void setText(int table, int index, const wchar_t* text) override;
    void setEntry(int table, int index, int value) override;
    void setFloat(int attribute, float value) override;
    void setInt(int attribute, int value) override;
    void setVector(int attribute, Vector v) override;
    void bindKey(int action, int key) override;
    void setPressed(int device, int index, bool down) override;
    void beginInputFrame(int device) override;
    int boundKey(int action) const override;
    Vector getVector(int attribute) const override;
    const wchar_t* getText(int table, int index) const override;
    int getEntry(int table, int index) const override;
    float getFloat(int attribute) const override;
    int getInt(int attribute) const override;
    bool triggerPressed() const override;
    bool joystickButton(int button) const override;
    bool mouseButton(int button) const override;
    bool actionPressed(int action) const override;
    bool actionPressedSinceLastFrame(int action) const override;
    int findAction(int action) const override;
    bool frameworkActionPressed(int action) const override;
    void Delete() override;

private:
    ~Context() = default;
    void fillTable(int table, const wchar_t* const* names, int count);

    Vector vectors[VECTOR_ATTRIBUTES];
    int ints[INT_ATTRIBUTES] = {};
    float floats[FLOAT_ATTRIBUTES] = {};
    std::unique_ptr<bool[]> pressed[3];
    // Keys that went down since their device's frame began.
    std::unique_ptr<bool[]> wentDown[3];
    // The program's row of each default action, -1 where it has none.
    int rowOf[DEFAULT_ACTION_COUNT];
    std::unique_ptr<int[]> tables[INT_TABLES];  // only ACTION_KEYS is allocated
    std::unique_ptr<Row[]> texts[STRING_TABLES];
};

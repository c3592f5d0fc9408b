#pragma once
// The shared state store: every component exchanges configuration and per-frame state through it.
#include "scene/Vector.h"

// Integer attributes.
enum IntAttribute {
    SND_FREQUENCY = 0, SND_MAX_VOLUME = 1, SND_MIN_VOLUME = 2, SND_VOLUME = 3,
    ADAPTER_COUNT = 4, MODE_COUNT = 5, FORMAT_COUNT = 6,
    SELECTED_ADAPTER = 7, SELECTED_MODE = 8, SELECTED_FORMAT = 9,
    WINDOWED = 10, DISPLAY_WIDTH = 11, DISPLAY_HEIGHT = 12,
    WINDOW_WIDTH = 15, WINDOW_HEIGHT = 16,
    MOUSE_DX = 17, MOUSE_DY = 18, MOUSE_DZ = 19,
    CONTROLLER = 20, TRIGGER = 21, CONTROLLER_FLAGS = 22, CONTROLLER_COUNT = 23, BUTTON_COUNT = 24,
    JOY_X = 25, JOY_Y = 26, JOY_Z = 27, JOY_RZ = 28,
    ACTION_COUNT = 29, KEY_COUNT = 30, SOUND_SLOT_COUNT = 31,
    // The client area in pixels, written by the window when it is made and when its size changes.
    CLIENT_WIDTH = 32, CLIENT_HEIGHT = 33,
    // Where the pointer is, in client pixels from the top-left corner (-1, -1 while it is not over the
    // window), and how many times the left button went down in the last frame; written by the mouse.
    MOUSE_X = 34, MOUSE_Y = 35, MOUSE_CLICKS = 36,
};
constexpr int INT_ATTRIBUTES = 40;

// Float attributes.
enum FloatAttribute { NEAR_CLIP = 0, FAR_CLIP = 1, FIELD_OF_VIEW = 2, ASPECT = 3 };
constexpr int FLOAT_ATTRIBUTES = 10;

// Vector attributes.
enum VectorAttribute { CAMERA_POSITION = 0, CAMERA_HEADING = 1, CAMERA_UP = 2, AMBIENT_LIGHT = 3 };
constexpr int VECTOR_ATTRIBUTES = 4;

// String tables.
enum StringTable {
    ADAPTER_NAMES = 0, MODE_NAMES = 1, CONTROLLER_NAMES = 2, BUTTON_NAMES = 3,
    ACTION_NAMES = 4, KEY_NAMES = 5, SOUND_SLOT_NAMES = 6, SOUND_FILES = 7,
};
constexpr int STRING_TABLES = 8;

// Integer tables: only the action-to-key map exists.
enum IntTable { ACTION_KEYS = 1 };
constexpr int INT_TABLES = 4;

// Pressed tables, one per input device.
enum InputDevice { KEYBOARD = 0, MOUSE = 1, JOYSTICK = 2 };

// Text rows hold 255 characters and a terminator.
constexpr int MAX_DESC = 255;

class iContext {
public:
    virtual void setText(int table, int index, const wchar_t* text) = 0;
    virtual void setEntry(int table, int index, int value) = 0;
    virtual void setFloat(int attribute, float value) = 0;
    virtual void setInt(int attribute, int value) = 0;
    virtual void setVector(int attribute, Vector v) = 0;
    virtual void bindKey(int action, int key) = 0;
    virtual void setPressed(int device, int index, bool down) = 0;
    virtual int boundKey(int action) const = 0;
    virtual Vector getVector(int attribute) const = 0;
    virtual const wchar_t* getText(int table, int index) const = 0;
    virtual int getEntry(int table, int index) const = 0;
    virtual float getFloat(int attribute) const = 0;
    virtual int getInt(int attribute) const = 0;
    virtual bool triggerPressed() const = 0;
    virtual bool joystickButton(int button) const = 0;
    virtual bool mouseButton(int button) const = 0;
    virtual bool actionPressed(int action) const = 0;
    virtual void Delete() = 0;

protected:
    ~iContext() = default;
};

iContext* CreateContext();

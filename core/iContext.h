#pragma once
/// @file
/// The shared state store: every component exchanges configuration and per-frame state through it.
/// The program's entry object creates the one context first (CreateContext()) and deletes it last;
/// the engine and every component keep a pointer to it without owning it.
#include "math/Vector.h"
#pragma GCC visibility push(default)

/// Integer attributes (getInt / setInt): sound settings, display and mode selections, window size
/// in pixels, mouse motion in counts per frame, controller choice and axis positions, and the sizes
/// of the action, key and sound-slot tables.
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
/// Number of integer attributes the context holds.
constexpr int INT_ATTRIBUTES = 40;

/// Float attributes (getFloat / setFloat): the clipping distances in world units, the vertical
/// field of view in radians and the aspect ratio (width over height) of the projection.
enum FloatAttribute { NEAR_CLIP = 0, FAR_CLIP = 1, FIELD_OF_VIEW = 2, ASPECT = 3 };
/// Number of float attributes the context holds.
constexpr int FLOAT_ATTRIBUTES = 10;

/// Vector attributes (getVector / setVector): the current camera's world position, heading (its z
/// axis) and up direction (its y axis), written by the current camera every frame, and the global
/// ambient light colour (r, g, b in x, y, z).
enum VectorAttribute { CAMERA_POSITION = 0, CAMERA_HEADING = 1, CAMERA_UP = 2, AMBIENT_LIGHT = 3 };
/// Number of vector attributes the context holds.
constexpr int VECTOR_ATTRIBUTES = 4;

/// String tables (getText / setText): names the configuration dialog lists, the action and key
/// names, and the sound file chosen for each sound slot.
enum StringTable {
    ADAPTER_NAMES = 0, MODE_NAMES = 1, CONTROLLER_NAMES = 2, BUTTON_NAMES = 3,
    ACTION_NAMES = 4, KEY_NAMES = 5, SOUND_SLOT_NAMES = 6, SOUND_FILES = 7,
};
/// Number of string tables the context holds.
constexpr int STRING_TABLES = 8;

/// Integer tables (getEntry / setEntry): only the action-to-key map exists.
enum IntTable { ACTION_KEYS = 1 };
/// Number of integer table slots the context holds.
constexpr int INT_TABLES = 4;

/// Pressed tables (setPressed), one per input device: 256 keys, 3 mouse buttons, 128 controller
/// buttons.
enum InputDevice { KEYBOARD = 0, MOUSE = 1, JOYSTICK = 2 };

/// Text rows hold 255 characters and a terminator.
constexpr int MAX_DESC = 255;

/// The shared context: numbered attributes, string and integer tables, the action table and the
/// pressed state of every key and button. Input components write the pressed states each frame;
/// designs, cameras and coordinators read them through actionPressed() and the attributes.
/// Attribute, table and index numbers must be in range: they are not checked.
class iContext {
public:
    /// Copies `text` into row `index` of string table `table`, cut to MAX_DESC characters.
    virtual void setText(int table, int index, const wchar_t* text) = 0;
    /// Sets entry `index` of integer table `table` (ACTION_KEYS maps an action to its key).
    virtual void setEntry(int table, int index, int value) = 0;
    /// Sets a FloatAttribute.
    virtual void setFloat(int attribute, float value) = 0;
    /// Sets an IntAttribute.
    virtual void setInt(int attribute, int value) = 0;
    /// Sets a VectorAttribute (the current camera writes the camera vectors every frame).
    virtual void setVector(int attribute, Vector v) = 0;
    /// Binds `action` to `key` (a row of the KEY_NAMES table); the configuration dialog calls it.
    virtual void bindKey(int action, int key) = 0;
    /// Records whether key or button `index` of `device` (an InputDevice) is down; the keyboard,
    /// mouse and joystick components call it from their update every frame.
    virtual void setPressed(int device, int index, bool down) = 0;
    /// Forgets which of the device's keys went down before: the input component calls it before it
    /// applies a new frame's events.
    virtual void beginInputFrame(int device) = 0;
    /// The key `action` is bound to.
    virtual int boundKey(int action) const = 0;
    /// A VectorAttribute.
    virtual Vector getVector(int attribute) const = 0;
    /// The stored row of a string table (not a copy; valid until the row is set again).
    virtual const wchar_t* getText(int table, int index) const = 0;
    /// An entry of an integer table.
    virtual int getEntry(int table, int index) const = 0;
    /// A FloatAttribute.
    virtual float getFloat(int attribute) const = 0;
    /// An IntAttribute.
    virtual int getInt(int attribute) const = 0;
    /// Whether the controller button chosen as the trigger (TRIGGER) is down.
    virtual bool triggerPressed() const = 0;
    /// Whether controller button `button` (0..127) is down.
    virtual bool joystickButton(int button) const = 0;
    /// Whether mouse button `button` (0 left, 1 right, 2 middle) is down.
    virtual bool mouseButton(int button) const = 0;
    /// Whether the key bound to `action` is down this frame; designs and coordinators ask it in
    /// their update. Actions bound to the same key are pressed together.
    virtual bool actionPressed(int action) const = 0;
    /// Whether the key bound to `action` is down, or went down among the events of this frame even if
    /// it came up again before the frame's end: a tap shorter than a frame is not lost.
    virtual bool actionPressedSinceLastFrame(int action) const = 0;
    /// The number of the program's action that is the default action `action` (an Action), -1 when
    /// the program's table has none.
    virtual int findAction(int action) const = 0;
    /// Whether the program's action that is the default action `action` is down; false when the
    /// program has none. The framework's own behaviours ask this.
    virtual bool frameworkActionPressed(int action) const = 0;
    /// Destroys the context; its owner calls it last, after the engine is gone.
    virtual void Delete() = 0;

protected:
    ~iContext() = default;
};

/// Creates a context filled with the defaults: the key names, the actions with their default keys
/// and the sound slots with their default files. The program's entry object calls it once.
iContext* CreateContext();

#pragma GCC visibility pop

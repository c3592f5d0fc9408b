#pragma once
/// @file
/// The keys an action can be bound to, by their row of the KEY_NAMES table (the configuration
/// dialog's "Press Key" list). An ActionEntry's default key is one of these.
#pragma GCC visibility push(default)

/// The 80 bindable keys; the value is the key's row of KEY_NAMES.
enum Key : int {
    KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
    KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
    /// The digits of the main block, 1 to 9 and then 0 (as they lie on the keyboard).
    KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9, KEY_0,
    KEY_F1, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_F9, KEY_F10, KEY_F11, KEY_F12,
    KEY_SPACE, KEY_ENTER,
    /// The arrow and page keys.
    KEY_UP, KEY_DOWN, KEY_PAGE_UP, KEY_PAGE_DOWN, KEY_LEFT, KEY_RIGHT,
    KEY_NUMPAD_1, KEY_NUMPAD_2, KEY_NUMPAD_3, KEY_NUMPAD_4, KEY_NUMPAD_5, KEY_NUMPAD_6,
    KEY_NUMPAD_7, KEY_NUMPAD_8, KEY_NUMPAD_9,
    /// Esc always ends the program as well, whatever it is bound to.
    KEY_ESCAPE,
    KEY_SEMICOLON,     ///< the semicolon key
    KEY_APOSTROPHE,    ///< the apostrophe key
    KEY_LEFT_BRACKET,  ///< the left bracket key
    KEY_RIGHT_BRACKET, ///< the right bracket key
    KEY_BACKSLASH,     ///< the backslash key
    KEY_COMMA,         ///< the comma key
    KEY_PERIOD,        ///< the full stop key
    KEY_SLASH,         ///< the slash key
    KEY_ASTERISK,      ///< the numeric pad's asterisk
    KEY_GRAVE,         ///< the grave accent key
    KEY_MINUS,         ///< the minus key
    KEY_UNDERSCORE,    ///< the key the table calls underscore
    KEY_EQUALS,        ///< the equals key
    KEY_PLUS,          ///< the numeric pad's plus
    KEYS_IN_TABLE      ///< how many keys there are
};

#pragma GCC visibility pop

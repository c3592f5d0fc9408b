#pragma once
/// @file
/// Texts about a frame for heads-up displays, of the Formatter form: each writes "a, b, c" into the
/// 256-character buffer and returns it; a null frame leaves the buffer untouched.
#pragma GCC visibility push(default)

class iFrame;

/// The world position, each component truncated toward zero.
const wchar_t* positionText(wchar_t* buffer, const iFrame* frame);
/// 100 times the world z axis (the heading), each component truncated toward zero.
const wchar_t* headingText(wchar_t* buffer, const iFrame* frame);
/// The same for the local x, y and z axes; zAxisText equals headingText.
const wchar_t* xAxisText(wchar_t* buffer, const iFrame* frame);
/// 100 times the world direction of the local y axis (see xAxisText).
const wchar_t* yAxisText(wchar_t* buffer, const iFrame* frame);
/// 100 times the world direction of the local z axis; the same text as headingText.
const wchar_t* zAxisText(wchar_t* buffer, const iFrame* frame);

#pragma GCC visibility pop

// The handful of window-system types and constants the class layer and the program's windows
// share. Values are our own; only their meaning matters.
#pragma once

#include <cstdint>

#include "platform/dialog_template.h"

// Handles are opaque and never reused within a run, so a stale handle can be recognised.
using HWND = struct HWND__*;
using HFONT = struct HFONT__*;
using HICON = struct HICON__*;
using HINSTANCE = struct HINSTANCE__*;
using INT_PTR = std::intptr_t;
using HRESULT = long;
using LPCSTR = const char*;

struct RECT
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const RECT&) const = default;
};

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

// Message box styles and results.
constexpr UINT MB_OK = 0x0000u;
constexpr UINT MB_ICONERROR = 0x0010u;
constexpr UINT MB_ICONEXCLAMATION = 0x0030u;

// Notification codes of a command; a click and a plain command share code 0.
constexpr UINT BN_CLICKED = 0;

// The help command F1 turns into.
constexpr int ID_HELP = 0xE146;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;

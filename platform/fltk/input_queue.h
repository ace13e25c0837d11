// Input the FLTK handlers have seen, kept until the backend hands it to the window system. The
// handlers only record: the window system runs (and may destroy windows, or start a nested
// modal loop) outside every FLTK handler.
#pragma once

#include <algorithm>
#include <deque>

#include "platform/window_input.h"

struct PendingInput
{
    enum Kind
    {
        Click,
        Keystroke,
        // Another client took the keyboard from the window.
        KeyboardWent,
        Close,
        Destroyed,  // the X window was destroyed by another client: its clean-up, a close request, a resync
        Activate,
        // The window got the keyboard from the window manager or another client: activated if it
        // still has it when this is handled (the keyboard may have moved on since).
        KeyboardCame,
        // The window manager offered the window the keyboard (WM_TAKE_FOCUS): activated if that
        // is still its latest offer when this is handled.
        KeyboardOffered,
        // What the window manager records of the window changed: the window system is brought
        // in line with its latest record when this is handled.
        WindowManagerRecord,
        // A window of the family of hWnd was activated, or a window manager changed meanwhile: the
        // family's rules are put back, as its records tell, when this is handled.
        Family,
        // The same, a window of the family being raised or lowered.
        FamilyRestacked,
        // A window manager came, went or was replaced: every family is looked at.
        HandOverOver,
        Move,
    };
    Kind eKind = Click;
    HWND hWnd = nullptr;  // the control clicked, or the top-level window
    Key eKey = Key::Enter;
    bool bShift = false;
    int x = 0;  // Move: the new client origin
    int y = 0;
    KeyStroke eStroke = KeyStroke::Down;
};

class CInputQueue
{
public:
    void Push(const PendingInput& input) { m_inputs.push_back(input); }
    // Queues input ahead of the first queued input bBefore picks, else last.
    template <typename Pred>
    void PushBefore(const PendingInput& input, Pred bBefore)
    {
        m_inputs.insert(std::find_if(m_inputs.begin(), m_inputs.end(), bBefore), input);
    }
    bool IsEmpty() const { return m_inputs.empty(); }
    PendingInput Pop()
    {
        const PendingInput input = m_inputs.front();
        m_inputs.pop_front();
        return input;
    }
    template <typename Pred>
    bool Contains(Pred bWanted) const
    {
        return std::any_of(m_inputs.begin(), m_inputs.end(), bWanted);
    }
    void Clear() { m_inputs.clear(); }
    void Remove(PendingInput::Kind eKind, HWND hWnd)
    {
        std::erase_if(m_inputs, [&](const PendingInput& input) {
            return input.eKind == eKind && input.hWnd == hWnd;
        });
    }
    bool Contains(PendingInput::Kind eKind, HWND hWnd) const
    {
        return Contains(
            [&](const PendingInput& input) { return input.eKind == eKind && input.hWnd == hWnd; });
    }

private:
    std::deque<PendingInput> m_inputs;
};

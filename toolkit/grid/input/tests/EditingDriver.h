#pragma once
// Keys and clicks delivered to an input grid on the headless backend the way
// the SDL2 backend delivers them: a key-down without text, then the text,
// then the key-up. Shared by the editing tests and the random editing chains.

#include "grid/ZirOvararIzazInput.h"
#include "vcl/Forms.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Input.h"

class TEditingDriver {
public:
    TEditingDriver(THeadlessBackend& Backend, TZirOvararIzazInput& Grid) : FIn(Backend), FGrid(Grid) {}

    void Pump() { Application->ProcessMessages(); }
    // A key that types no text (F2, Enter, arrows, a Ctrl chord ...), Held
    // modifiers down around it: the window system makes its characters.
    void Key(Integer VirtualKey, std::initializer_list<Integer> Held = {}) {
        for (Integer H : Held)
            FIn.PressKey(H);
        FIn.PressKey(VirtualKey);
        FIn.ReleaseKey(VirtualKey);
        for (Integer H : Held)
            FIn.ReleaseKey(H);
        Pump();
    }
    // Each character its own key: down without text, the text, up.
    void Type(const String& Text) {
        for (Char Ch : Text) {
            const Integer Vk = KeyOf(Ch);
            FIn.PressKey(Vk, String());
            FIn.TypeText(String(1, Ch));
            FIn.ReleaseKey(Vk);
            Pump();
        }
    }
    // A left click at the centre of a cell (as the grid shows it now).
    void ClickCell(Integer ACol, Integer ARow) {
        const TRect Rc = FGrid.CellRect(ACol, ARow);
        ClickAt(FGrid.ClientToScreen(TPoint((Rc.Left + Rc.Right) / 2, (Rc.Top + Rc.Bottom) / 2)));
    }
    void ClickAt(TPoint Screen) {
        FIn.Click(Screen.X, Screen.Y);
        Pump();
    }
    // A wheel notch over the grid's first fixed column, away from any editor.
    void WheelOverGrid(Integer Delta) {
        const TRect Rc = FGrid.CellRect(0, FGrid.TopRow());
        const TPoint P = FGrid.ClientToScreen(TPoint((Rc.Left + Rc.Right) / 2, (Rc.Top + Rc.Bottom) / 2));
        FIn.MoveMouse(P.X, P.Y);
        FIn.Wheel(Delta);
        Pump();
    }
    THeadlessBackend& Backend() { return FIn; }

    static Integer KeyOf(Char Ch) {
        if (Ch >= u'a' && Ch <= u'z') return Integer(Ch - u'a' + u'A');
        if ((Ch >= u'A' && Ch <= u'Z') || (Ch >= u'0' && Ch <= u'9')) return Integer(Ch);
        switch (Ch) {
        case u' ':
            return winapi::VK_SPACE;
        case u'-':
            return winapi::VK_OEM_MINUS;
        case u'.':
            return winapi::VK_OEM_PERIOD;
        case u',':
            return winapi::VK_OEM_COMMA;
        default:
            return winapi::VK_OEM_2;
        }
    }

private:
    THeadlessBackend& FIn;
    TZirOvararIzazInput& FGrid;
};

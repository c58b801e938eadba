#pragma once
// Small helpers the drop-down controls share inside the library: the state
// of a key while a message is handled, and a flag raised for one scope.

#include "rtl/Types.h"
#include "windowing/Input.h"

// Whether the key is down as the message being handled saw it.
inline bool KeyHeld(Integer VirtualKey) {
    return winapi::GetKeyState(VirtualKey) < 0;
}

// Raises a flag for the life of a scope and puts back its former value.
struct TFlagSet {
    explicit TFlagSet(bool& AFlag) : Flag(AFlag), Old(AFlag) { Flag = true; }
    ~TFlagSet() { Flag = Old; }
    TFlagSet(const TFlagSet&) = delete;
    TFlagSet& operator=(const TFlagSet&) = delete;
    bool& Flag;
    bool Old;
};

// Keeps the text a cancel restores (the edit's text at opening) while a
// picker writes the value it shows during the opening.
struct TKeepOldText {
    TKeepOldText(String& AField, bool Keep) : Field(AField), Saved(AField), Active(Keep) {}
    ~TKeepOldText() {
        if (Active) Field = Saved;
    }
    TKeepOldText(const TKeepOldText&) = delete;
    TKeepOldText& operator=(const TKeepOldText&) = delete;
    String& Field;
    String Saved;
    bool Active;
};

#pragma once
// Sets a variable for the length of a scope and puts the old value back,
// also when an exception passes.

template <class T>
class TValueScope {
public:
    TValueScope(T& Slot, T Value) : FSlot(Slot), FOld(Slot) { FSlot = Value; }
    ~TValueScope() { FSlot = FOld; }
    TValueScope(const TValueScope&) = delete;
    TValueScope& operator=(const TValueScope&) = delete;

private:
    T& FSlot;
    T FOld;
};

using TFlagScope = TValueScope<bool>;

#pragma once
// Every published setting of a column item as text, and random settings for
// one: two items are alike in every setting when their texts are.

#include "graphics/GraphicsObjects.h"
#include "rtl/Component.h"
#include "rtl/Convert.h"
#include "rtl/StringList.h"
#include "rtl/TypeInfo.h"

#include <random>

inline bool IsTextKind(TTypeKind Kind) {
    return Kind == tkString || Kind == tkLString || Kind == tkWString || Kind == tkUString ||
           Kind == tkChar || Kind == tkWChar;
}

// Every published setting of an object but its width, with the settings of
// the objects it owns (fonts, pens, lines), one "name=value" line each: two
// items with the same text are alike in every setting. References to other
// components only tell whether they are set.
inline String SettingsText(const TObject* Object, const String& Prefix = String()) {
    String Out;
    for (const TPropInfo* P : GetPropList(Object)) {
        const String Name = Prefix + P->Name;
        if (Name == u"Width" || P->Kind() == tkMethod) continue;
        if (P->Kind() == tkClass) {
            const TObject* Owned = GetObjectProp(Object, *P);
            if (const auto* Lines = dynamic_cast<const TStrings*>(Owned))
                Out += Name + u"=" + Lines->Text() + u"\n";
            else if (!Owned || dynamic_cast<const TComponent*>(Owned))
                Out += Name + (Owned ? u"=set\n" : u"=none\n");
            else
                Out += SettingsText(Owned, Name + u".");
        } else if (P->Kind() == tkFloat) {
            Out += Name + u"=" + FloatToStr(GetFloatProp(Object, *P)) + u"\n";
        } else if (IsTextKind(P->Kind())) {
            Out += Name + u"=" + GetStrProp(Object, *P) + u"\n";
        } else {
            Out += Name + u"=" + IntToStr(GetOrdProp(Object, *P)) + u"\n";
        }
    }
    return Out;
}

// Gives every writable published setting of an object (and of the objects
// it owns) a random value within what a screen can show; references to
// other components stay unset.
inline void RandomSettings(TObject* Object, std::mt19937& Random) {
    auto Pick = [&Random](Int64 Low, Int64 High) { return Low + Int64(Random() % UInt64(High - Low + 1)); };
    // No empty text: texts set to "" have a test of their own.
    const String Texts[] = {u"a", u"Depth (m)", u"Gr\u00f6\u00dfe", u"x\\ny", u"0.00", u"\u20ac #"};
    for (const TPropInfo* P : GetPropList(Object)) {
        if (P->Kind() == tkClass) {
            TObject* Owned = GetObjectProp(Object, *P);
            if (auto* Lines = dynamic_cast<TStrings*>(Owned)) {
                Lines->Clear();
                for (Int64 n = Pick(0, 3); n > 0; --n)
                    Lines->Add(Texts[Pick(0, 5)]);
            } else if (Owned && !dynamic_cast<TComponent*>(Owned)) {
                RandomSettings(Owned, Random);
            }
            continue;
        }
        if (P->IsReadOnly() || P->Kind() == tkMethod) continue;
        const TTypeInfo& Type = *P->PropType;
        if (IsTextKind(P->Kind())) {
            SetStrProp(Object, *P, Texts[Pick(0, 5)]);
        } else if (P->Kind() == tkEnumeration) {
            SetOrdProp(Object, *P, Pick(Type.MinValue, Type.MaxValue));
        } else if (P->Kind() == tkSet) {
            UInt64 Mask = 0;
            for (Int64 e = Type.CompType->MinValue; e <= Type.CompType->MaxValue; ++e)
                if (Random() % 2) Mask |= UInt64(1) << e;
            SetOrdProp(Object, *P, Int64(Mask));
        } else if (Type.Name == u"TColor") {
            SetOrdProp(Object, *P, Pick(0, 0xFFFFFF));
        } else if (P->Name == u"Height" || P->Name == u"Size") {
            SetOrdProp(Object, *P, Pick(6, 30) * (P->Name == u"Height" ? -1 : 1));
        } else if (P->Kind() == tkInteger || P->Kind() == tkInt64) {
            SetOrdProp(Object, *P, Pick(1, 60));
        }
    }
}

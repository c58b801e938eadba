// Every picker in a form layout: each of its published settings (and those of
// the looks it owns) changed, the form written, read into a fresh form and
// written again. Both layouts are the same, every changed setting is in
// them, and the settings the drop-downs publish are all there to be stored.

#include "DropDownTestSupport.h"
#include "dropdown/KelCalculatorDropdown.h"
#include "dropdown/KelColorPickerDropDown.h"
#include "dropdown/KelDateTimePicker.h"
#include "dropdown/KelDetailDropDown.h"
#include "dropdown/KelImagePickerDropDown.h"
#include "dropdown/KelPickerDropDowns.h"
#include "dropdown/KelTimePickerDropDown.h"
#include "dropdown/KelWatch.h"
#include "dropdown/ZuvEdiraRareriVavuRaze.h"
#include "rtl/Collection.h"
#include "rtl/Convert.h"
#include "rtl/Format.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FormLayout.h"

#include <algorithm>
#include <map>
#include <set>

using namespace winapi;

namespace {

struct TPickerClass {
    const char* Name;
    const TClassInfo& (*Info)();
    // Published names the stored form format needs (beyond what the
    // generic walk finds).
    std::vector<const char16_t*> Required;
};

const std::vector<TPickerClass>& PickerClasses() {
    using namespace ZuvEdiraRareriVavuRaze;
    static const std::vector<TPickerClass> Table = {
        {"TKelDropDown",
         &TKelDropDown::StaticClassInfo,
         {u"Images", u"DisabledBorder", u"DropDownButtonGlyph"}},
        {"TKelControlDropDown",
         &TKelControlDropDown::StaticClassInfo,
         {u"Control", u"ReturnIsTab", u"UIStyle"}},
        {"TKelCalculatorDropdown", &TKelCalculatorDropdown::StaticClassInfo, {u"UIStyle", u"DropDownColor"}},
        {"TKelTimePickerDropDown",
         &TKelTimePickerDropDown::StaticClassInfo,
         {u"UIStyle", u"WatchAppearance"}},
        {"TKelTrackBarDropDown", &TKelTrackBarDropDown::StaticClassInfo, {u"UIStyle", u"EditorEnabled"}},
        {"TKelMemoDropDown", &TKelMemoDropDown::StaticClassInfo, {u"UIStyle", u"ReturnIsTab"}},
        {"TKelDetailDropDown", &TKelDetailDropDown::StaticClassInfo, {u"UIStyle", u"Images"}},
        {"TKelImagePickerDropDown",
         &TKelImagePickerDropDown::StaticClassInfo,
         {u"UIStyle", u"DropDownHeader"}},
        {"TKelColorPickerDropDown",
         &TKelColorPickerDropDown::StaticClassInfo,
         {u"UIStyle", u"DropDownHeight"}},
        {"TZuvEdiraRareriVavuRaze",
         &TZuvEdiraRareriVavuRaze::StaticClassInfo,
         {u"UIStyle", u"DropDownFooter"}},
        {"TKelDateTimePicker", &TKelDateTimePicker::StaticClassInfo, {u"LabelCaption", u"MinTime"}},
        {"TKelWatch", &TKelWatch::StaticClassInfo, {u"Time", u"Appearance", u"Settings"}},
    };
    return Table;
}

const std::vector<const char16_t*> WatchAppearanceNames = {
    u"Size",
    u"HourPointer",
    u"BackgroundColor",
    u"MinutePointerShadow",
    u"BackgroundColorTo",
    u"HourPointerShadow",
    u"SecondPointer",
    u"BorderColor",
    u"MinutePointer",
    u"HourFont",
    u"AMPMFont",
    u"Picture",
    u"AMPMFrame",
    u"Shape",
    u"PointerStyle",
    u"HourPointerSize",
    u"SecondPointerSize",
    u"MinutePointerSize",
    u"HourColor",
    u"MinuteColor",
    u"CenterPointSize",
    u"CenterPointColor",
    u"CenterPointBorderColor",
    u"BackgroundGradient",
    u"HourMarkLength",
    u"HourMarkWidth",
    u"MinuteMarkLength",
    u"MinuteMarkWidth",
    u"BorderWidth",
    u"AMPMColor",
    u"AMPMBorderColor",
    u"CenterPointOuterBorderColor",
    u"TickMarks",
    u"HourMarkStyle",
};

// Changes each writable setting of Instance to another value it can hold
// (and those of the looks it owns, one level down), counting the changes.
// Properties of the platform's classes above Top are left as they are.
class TSettingsChanger {
public:
    Integer Changed = 0;
    std::set<String> Names;

    void ChangeAll(TObject* Instance, const TClassInfo* Top, Integer Depth = 0) {
        std::vector<const TPropInfo*> Props;
        for (const TClassInfo* C = &Instance->ClassType(); C && C != Top; C = C->Parent)
            for (const TPropInfo& P : C->Properties)
                Props.push_back(&P);
        // A style sets a whole look: it goes first, the single settings after.
        std::stable_partition(Props.begin(), Props.end(), [](const TPropInfo* P) {
            return P->Name == u"Style" || P->Name == u"UIStyle";
        });
        for (const TPropInfo* P : Props)
            Change(Instance, *P, Depth);
    }

private:
    void Change(TObject* Instance, const TPropInfo& P, Integer Depth) {
        const Integer Before = Changed;
        switch (P.Kind()) {
        case tkClass: {
            TObject* Owned = GetObjectProp(Instance, P);
            // References to other components are set by the test itself;
            // collections are stored item by item and stay empty here.
            if (!Owned || dynamic_cast<TComponent*>(Owned) || dynamic_cast<TCollection*>(Owned) || Depth > 1)
                return;
            ChangeAll(Owned, &TPersistent::StaticClassInfo(), Depth + 1);
            return;
        }
        case tkMethod:
            return;
        default:
            break;
        }
        if (P.IsReadOnly()) return;
        const String Was = GetPropValue(Instance, P);
        ++Changed;
        switch (P.Kind()) {
        case tkEnumeration:
            if (P.PropType->Name == u"Boolean")
                SetOrdProp(Instance, P, GetOrdProp(Instance, P) ? 0 : 1);
            else
                SetOrdProp(Instance, P, (GetOrdProp(Instance, P) + 1) % Int64(P.PropType->EnumNames.size()));
            break;
        case tkSet: {
            // One more member (taking one away could land on the declared
            // default, which layouts do not write).
            const Int64 Mask = GetOrdProp(Instance, P);
            Int64 Bit = 1;
            while (Mask & Bit)
                Bit <<= 1;
            SetOrdProp(Instance, P, Mask | Bit);
            break;
        }
        case tkInteger:
        case tkInt64:
            if (P.PropType->Name == u"TColor")
                SetOrdProp(Instance, P, 0x102030 + Changed);
            else
                SetOrdProp(Instance, P, GetOrdProp(Instance, P) + 3);
            break;
        case tkFloat:
            SetFloatProp(Instance, P, GetFloatProp(Instance, P) + 0.25);
            break;
        case tkString:
        case tkLString:
        case tkWString:
        case tkUString:
            SetStrProp(Instance, P, GetStrProp(Instance, P) + u"x");
            break;
        default:
            --Changed;
            return;
        }
        // A setter may refuse the value (an index without items); a value
        // that lands on its declared default, or a setting stored through
        // another (UIStyle), is not written under its name.
        if (GetPropValue(Instance, P) == Was) --Changed;
        const bool AtDefault =
            P.HasDefault && P.PropType->IsOrdinal() && GetOrdProp(Instance, P) == P.Default;
        if (Changed > Before && P.StoredConst && !P.StoredFunc && !AtDefault) Names.insert(P.Name);
    }

    static String GetPropValue(TObject* Instance, const TPropInfo& P) {
        switch (P.Kind()) {
        case tkFloat:
            return FloatToStr(GetFloatProp(Instance, P));
        case tkString:
        case tkLString:
        case tkWString:
        case tkUString:
            return GetStrProp(Instance, P);
        default:
            return IntToStr(GetOrdProp(Instance, P));
        }
    }
};

// The lines of Picker1's block in a layout text.
std::vector<std::string> PickerLines(const String& Text) {
    std::vector<std::string> Lines;
    const std::string All = Utf8(Text);
    size_t At = All.find("object Picker1");
    while (At != std::string::npos && At < All.size()) {
        const size_t End = All.find("\r\n", At);
        const std::string Line = All.substr(At, End - At);
        if (Line == "  end") break;
        Lines.push_back(Line);
        At = End == std::string::npos ? End : End + 2;
    }
    return Lines;
}

class LayoutRoundTrip : public DropDownTest, public ::testing::WithParamInterface<size_t> {
protected:
    void SetUp() override {
        DropDownTest::SetUp();
        RegisterStandardClasses();
        RegisterDropDownClasses();
    }
    TForm* NewHost() {
        auto* Host = Create<TForm>(nullptr);
        Host->SetBounds(100, 100, 400, 300);
        Hosts.push_back(Host);
        return Host;
    }
    void TearDown() override {
        for (TForm* Host : Hosts)
            Free(Host);
        DropDownTest::TearDown();
    }

    std::vector<TForm*> Hosts;
};

TEST_P(LayoutRoundTrip, EveryPublishedSettingSurvivesAFormLayout) {
    const TPickerClass& Kind = PickerClasses()[GetParam()];
    const TClassInfo& Info = Kind.Info();
    for (const char16_t* Name : Kind.Required)
        EXPECT_NE(GetPropInfo(Info, Name), nullptr) << Utf8(Name);

    TForm* Host = NewHost();
    auto* Panel = Create<TPanel>(Host);
    Panel->SetName(u"Panel1");
    Panel->SetParent(Host);
    auto* Picker = static_cast<TControl*>(Info.CreateInstance(Host));
    Picker->SetName(u"Picker1");
    if (auto* W = dynamic_cast<TWinControl*>(Picker)) W->SetParent(Host);
    Picker->SetBounds(120, 40, 180, 21);

    TSettingsChanger Changer;
    const TClassInfo* Top = Info.InheritsFrom(TKelCustomDropDown::StaticClassInfo())
                                ? &TCustomMaskEdit::StaticClassInfo()
                                : Info.Parent;
    Changer.ChangeAll(Picker, Top);
    if (auto* Control = dynamic_cast<TKelControlDropDown*>(Picker)) Control->SetControl(Panel);
    EXPECT_GT(Changer.Changed, 5);

    const String Written = WriteLayoutText(Host);
    ASSERT_NE(Written.find(u"object Picker1"), String::npos);
    for (const String& Name : Changer.Names)
        EXPECT_NE(Written.find(Name), String::npos) << Utf8(Name) << " not written";
    if (dynamic_cast<TKelControlDropDown*>(Picker)) {
        EXPECT_NE(Written.find(u"Control = Panel1"), String::npos);
    }

    TForm* Fresh = NewHost();
    ReadLayoutText(Fresh, Written, u"round trip");
    const String Again = WriteLayoutText(Fresh);
    // The picker's block line by line (a hosted control has moved into the
    // pop-up by then, out of the form's own block).
    const std::vector<std::string> Before = PickerLines(Written), After = PickerLines(Again);
    for (size_t I = 0; I < std::max(Before.size(), After.size()); ++I) {
        // The tab order counts the hosted control, which has left the form.
        if (I < Before.size() && Before[I].rfind("    TabOrder", 0) == 0) continue;
        EXPECT_EQ(I < After.size() ? After[I] : "(none)", I < Before.size() ? Before[I] : "(none)")
            << "line " << I;
    }
    if (auto* Control = dynamic_cast<TKelControlDropDown*>(Fresh->FindComponent(u"Picker1"))) {
        ASSERT_NE(Control->Control(), nullptr);
        EXPECT_EQ(Control->Control()->Name(), u"Panel1");
        EXPECT_EQ(Control->Control()->Owner(), Fresh);
    }
}

// Sets every writable ordinal setting of Instance (and of the looks it owns)
// whose value is not its declared default to that default, noting the value
// each then holds under its dotted name. Some constructors give values other
// than the declared defaults; a layout must still bring such a setting back.
void SetToDeclaredDefaults(TObject* Instance, const String& Path, Integer Depth, std::map<String, Int64>& Set) {
    for (const TPropInfo* P : GetPropList(Instance)) {
        if (P->Kind() == tkClass) {
            TObject* Owned = GetObjectProp(Instance, *P);
            if (!Owned || Depth > 1 || dynamic_cast<TCollection*>(Owned)) continue;
            auto* Part = dynamic_cast<TComponent*>(Owned);
            if (Part && !(Part->IsSubComponent() && Part->Owner() == Instance)) continue;
            SetToDeclaredDefaults(Owned, Path + P->Name + u".", Depth + 1, Set);
            continue;
        }
        if (!P->PropType->IsOrdinal() || !P->HasDefault || P->IsReadOnly() || !IsStoredProp(Instance, *P)) continue;
        if (GetOrdProp(Instance, *P) == P->Default) continue;
        SetOrdProp(Instance, *P, P->Default);
        Set[Path + P->Name] = GetOrdProp(Instance, *P);
    }
}

Int64 OrdAtPath(TObject* Instance, const String& Path) {
    const size_t Dot = Path.find(u'.');
    if (Dot == String::npos) return GetOrdProp(Instance, FindPropInfo(Instance, Path));
    return OrdAtPath(GetObjectProp(Instance, FindPropInfo(Instance, Path.substr(0, Dot))), Path.substr(Dot + 1));
}

TEST_P(LayoutRoundTrip, SettingsSetToTheirDeclaredDefaultsSurviveAFormLayout) {
    const TClassInfo& Info = PickerClasses()[GetParam()].Info();
    TForm* Host = NewHost();
    auto* Picker = static_cast<TControl*>(Info.CreateInstance(Host));
    Picker->SetName(u"Picker1");
    if (auto* W = dynamic_cast<TWinControl*>(Picker)) W->SetParent(Host);
    std::map<String, Int64> Set;
    SetToDeclaredDefaults(Picker, u"", 0, Set);

    TForm* Fresh = NewHost();
    ReadLayoutText(Fresh, WriteLayoutText(Host), u"declared defaults");
    auto* Read = Fresh->FindComponent(u"Picker1");
    ASSERT_NE(Read, nullptr);
    for (const auto& [Path, Value] : Set)
        EXPECT_EQ(OrdAtPath(Read, Path), Value) << Utf8(Path);
}

INSTANTIATE_TEST_SUITE_P(EveryPicker, LayoutRoundTrip, ::testing::Range<size_t>(0, PickerClasses().size()),
                         [](const ::testing::TestParamInfo<size_t>& Info) {
                             return std::string(PickerClasses()[Info.param].Name);
                         });

TEST(WatchAppearanceStream, PublishesEveryLookSetting) {
    for (const char16_t* Name : WatchAppearanceNames)
        EXPECT_NE(GetPropInfo(TWatchAppearance::StaticClassInfo(), Name), nullptr) << Utf8(Name);
    EXPECT_EQ(GetPropInfo(TWatchAppearance::StaticClassInfo(), u"Rounding"), nullptr);
    EXPECT_EQ(GetPropInfo(TWatchAppearance::StaticClassInfo(), u"BorderStyle"), nullptr);
}

} // namespace

TEST_F(LayoutRoundTrip, FooterButtonsBelongToTheirOwnerAndTravelInAFormLayout) {
    TForm* Host = NewHost();
    auto* Edit = Create<TKelDropDown>(Host);
    Edit->SetName(u"Edit1");
    Edit->SetParent(Host);
    TFooterButtons* Buttons = Edit->DropDownFooter()->Buttons();
    // A plain collection (not an owned one) that answers the owner it was
    // made with: the drop-down whose footer it is.
    EXPECT_EQ(dynamic_cast<TOwnedCollection*>(Buttons), nullptr);
    EXPECT_EQ(Buttons->GetOwner(), Edit);
    const struct {
        const char16_t* Caption;
        TModalResult Result;
        Integer Width;
        bool Enabled;
    } Stored[] = {{u"Keep", mrOk, 60, true}, {u"Drop", mrCancel, 0, false}};
    for (const auto& S : Stored) {
        TFooterButton* B = Buttons->Add();
        B->SetCaption(S.Caption);
        B->SetModalResult(S.Result);
        B->SetWidth(S.Width);
        B->SetEnabled(S.Enabled);
    }
    int Changes = 0;
    Edit->DropDownFooter()->OnButtonsChanged = [&](TObject* Sender) {
        EXPECT_EQ(Sender, Edit->DropDownFooter());
        ++Changes;
    };
    Buttons->Items(1)->SetCaption(u"Discard");
    EXPECT_EQ(Changes, 1);

    const String Written = WriteLayoutText(Host);
    TForm* Fresh = NewHost();
    ReadLayoutText(Fresh, Written, u"footer buttons");
    auto* Read = dynamic_cast<TKelDropDown*>(Fresh->FindComponent(u"Edit1"));
    ASSERT_NE(Read, nullptr);
    TFooterButtons* ReadButtons = Read->DropDownFooter()->Buttons();
    EXPECT_EQ(ReadButtons->GetOwner(), Read);
    ASSERT_EQ(ReadButtons->Count(), 2);
    for (Integer I = 0; I < 2; ++I) {
        SCOPED_TRACE(I);
        EXPECT_EQ(ReadButtons->Items(I)->Caption(), I == 0 ? u"Keep" : u"Discard");
        EXPECT_EQ(ReadButtons->Items(I)->ModalResult(), Stored[I].Result);
        EXPECT_EQ(ReadButtons->Items(I)->Width(), Stored[I].Width);
        EXPECT_EQ(ReadButtons->Items(I)->Enabled(), Stored[I].Enabled);
    }
}

// Menu items, menus, the main menu and pop-up menus, shortcuts and the
// right-click pop-up of controls.

#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/StringUtils.h"
#include "rtl/TextCompare.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"

#include <unordered_map>

using namespace winapi;

namespace {

// Stores Value in Field and answers whether that changed it.
template <class T>
bool Replace(T& Field, const T& Value) {
    // Setters rely on the false answer to skip a rebuild of the window menu when the value stays
    // the same.
    if (Field == Value) return false;
    Field = Value;
    return true;
}

// Every item has a command number of its own while it lives.
std::unordered_map<UINT, TMenuItem*>& Commands() {
    // A function-local static is created on first use, so an item constructed early in program
    // start still finds the map ready.
    static std::unordered_map<UINT, TMenuItem*> Map;
    return Map;
}

// Counts upward through 1 to 0xFFF0, then starts again at 1, passing over numbers held by living
// items. Zero is left out because TrackPopupMenu with TPM_RETURNCMD answers 0 when nothing was
// chosen.
UINT NewCommand(TMenuItem* Item) {
    static UINT Next = 0;
    do {
        Next = Next >= 0xFFF0 ? 1 : Next + 1;
    } while (Commands().count(Next));
    Commands()[Next] = Item;
    return Next;
}

struct TKeyName {
    Word Key;
    const char16_t* Name;
};
// Read in both directions: ShortCutToText writes these names, and TextToShortCut finds a key by
// comparing against them through KeyName. Changing a name therefore changes which texts are
// understood.
const TKeyName KeyNames[] = {
    {VK_BACK, u"BkSp"},   {VK_TAB, u"Tab"},   {VK_ESCAPE, u"Esc"},    {VK_RETURN, u"Enter"},
    {VK_SPACE, u"Space"}, {VK_PRIOR, u"PgUp"}, {VK_NEXT, u"PgDn"},    {VK_END, u"End"},
    {VK_HOME, u"Home"},   {VK_LEFT, u"Left"}, {VK_UP, u"Up"},         {VK_RIGHT, u"Right"},
    {VK_DOWN, u"Down"},   {VK_INSERT, u"Ins"}, {VK_DELETE, u"Del"},
};

// Letters and digits have virtual key codes equal to their characters, so the code converts
// directly. Function keys count from VK_F1: VK_F1 + 4 gives "F5". An empty result marks a key
// without a name, which both text conversions test for.
String KeyName(Word Key) {
    if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9')) return String(1, Char(Key));
    if (Key >= VK_F1 && Key <= VK_F1 + 11) return u"F" + IntToStr(Key - VK_F1 + 1);
    for (const TKeyName& Entry : KeyNames)
        if (Entry.Key == Key) return Entry.Name;
    return String();
}

// The window that owns the pop-up menus while they are tracked: it hands
// the opening of a sub-menu to the menu being tracked.
TPopupMenu* TrackedPopup = nullptr;

// Opening a sub-menu is reported while TrackPopupMenu is still running, before the sub-menu
// appears, so the item's click handler can still change its sub-items.
LRESULT PopupOwnerProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_INITMENUPOPUP && TrackedPopup) {
        TrackedPopup->DispatchPopup(reinterpret_cast<HMENU>(WParam));
        return 0;
    }
    return DefWindowProc(Window, Msg, WParam, LParam);
}

HWND PopupOwnerWindow() {
    static HWND Window = nullptr;
    // IsWindow also answers false for the initial null, so the first call and a call after the
    // window was destroyed both go on to create one.
    if (IsWindow(Window)) return Window;
    WNDCLASS Class;
    // The class outlives the window, so it is registered just once even if the window has to be
    // created again.
    if (!GetClassInfo(u"TPopupOwner", Class)) {
        Class.lpfnWndProc = PopupOwnerProc;
        Class.lpszClassName = u"TPopupOwner";
        RegisterClass(Class);
    }
    Window = CreateWindowEx(WS_EX_TOOLWINDOW, u"TPopupOwner", u"", WS_POPUP, 0, 0, 0, 0, nullptr);
    return Window;
}

// Gives the items of one level the accelerators they lack: the first
// letter or digit of the caption that no other item of the level uses.
std::vector<String> WithHotkeys(const std::vector<TMenuItem*>& Items, bool Automatic) {
    std::vector<String> Captions;
    String Used;
    // The first pass collects the accelerators written by hand for the whole level, so that an
    // automatic one cannot take a letter that a later item claims. A doubled ampersand stands for
    // a literal one and is stepped over.
    for (TMenuItem* Item : Items) {
        Captions.push_back(Item->Caption());
        for (size_t i = 0; i + 1 < Item->Caption().size(); ++i) {
            if (Item->Caption()[i] != u'&') continue;
            if (Item->Caption()[i + 1] == u'&') {
                ++i;
                continue;
            }
            Used += UpperCase(String(1, Item->Caption()[i + 1]));
            break;
        }
    }
    if (!Automatic) return Captions;
    // Example: "&File", "Find", "Edit" start with F in Used. "Find" skips F and becomes "F&ind",
    // then "Edit" becomes "&Edit". An item whose letters and digits are all used stays without an
    // accelerator.
    for (size_t n = 0; n < Items.size(); ++n) {
        String& Caption = Captions[n];
        if (Items[n]->IsLine() || StripHotkey(Caption) != Caption) continue;
        for (size_t i = 0; i < Caption.size(); ++i) {
            Char C = Caption[i];
            bool Alnum = (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9');
            String Upper = UpperCase(String(1, C));
            if (!Alnum || Used.find(Upper) != String::npos) continue;
            Used += Upper;
            Caption.insert(i, 1, u'&');
            break;
        }
    }
    return Captions;
}

} // namespace

// ---- Shortcuts ----

TShortCut ShortCut(Word Key, TShiftState Shift) {
    // The key takes the low twelve bits and the modifiers lie above them, so a key code reaching
    // into the top four bits cannot be stored.
    if (Key & 0xF000) return scNone;
    TShortCut Result = Key;
    if (Shift.Contains(ssShift)) Result |= scShift;
    if (Shift.Contains(ssCtrl)) Result |= scCtrl;
    if (Shift.Contains(ssAlt)) Result |= scAlt;
    return Result;
}

// The inverse of ShortCut: the low twelve bits are the key, and Shift is emptied first so that
// nothing from the caller's set remains.
void ShortCutToKey(TShortCut Value, Word& Key, TShiftState& Shift) {
    Key = Value & 0x0FFF;
    Shift = {};
    if (Value & scShift) Shift.Include(ssShift);
    if (Value & scCtrl) Shift.Include(ssCtrl);
    if (Value & scAlt) Shift.Include(ssAlt);
}

// Modifiers come out in the fixed order Shift, Ctrl, Alt, as in "Shift+Ctrl+F5". A key without a
// name gives an empty text, even when modifiers are set.
String ShortCutToText(TShortCut Value) {
    String Name = KeyName(Value & 0x0FFF);
    if (Name.empty()) return String();
    String Result;
    if (Value & scShift) Result += u"Shift+";
    if (Value & scCtrl) Result += u"Ctrl+";
    if (Value & scAlt) Result += u"Alt+";
    return Result + Name;
}

// Accepts the modifiers in any order and any letter case by cutting them off the front until none
// matches. "ctrl+shift+f5" leaves "f5", which is then matched against the name of each key code
// below 0x100. A text with modifiers alone, or with an unknown key, gives scNone.
TShortCut TextToShortCut(const String& Text) {
    String Rest = Text;
    TShortCut Modifiers = 0;
    for (;;) {
        if (SameText(Rest.substr(0, 6), u"Shift+"))
            Modifiers |= scShift, Rest.erase(0, 6);
        else if (SameText(Rest.substr(0, 5), u"Ctrl+"))
            Modifiers |= scCtrl, Rest.erase(0, 5);
        else if (SameText(Rest.substr(0, 4), u"Alt+"))
            Modifiers |= scAlt, Rest.erase(0, 4);
        else
            break;
    }
    if (Rest.empty()) return scNone;
    for (Word Key = 1; Key < 0x100; ++Key) {
        String Name = KeyName(Key);
        if (!Name.empty() && SameText(Name, Rest)) return TShortCut(Key | Modifiers);
    }
    return scNone;
}

// Drops the ampersand that marks an accelerator and turns a doubled one into one: "Save && E&xit"
// becomes "Save & Exit". An ampersand at the very end has nothing to mark and is kept.
String StripHotkey(const String& Text) {
    String Result;
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == u'&' && i + 1 < Text.size()) ++i;
        Result += Text[i];
    }
    return Result;
}

// ---- TMenuItem ----

const TClassInfo& TMenuItem::StaticClassInfo() {
    // Built once, on the first call. OnClick is a plain field instead of a getter and setter pair,
    // hence the lambda that assigns it.
    static const TClassInfo Info =
        TClassBuilder<TMenuItem, TComponent>()
            .Property(u"AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck)
            .Default(false)
            .Property(u"AutoHotkeys", &TMenuItem::AutoHotkeys, &TMenuItem::SetAutoHotkeys)
            .Default(maParent)
            .Property(u"Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
            .Property(u"Checked", &TMenuItem::Checked, &TMenuItem::SetChecked)
            .Default(false)
            .Property(u"Default", &TMenuItem::Default, &TMenuItem::SetDefault)
            .Default(false)
            .Property(u"Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled)
            .Default(true)
            .Property(u"GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex)
            .Default(0)
            .Property(u"Hint", &TMenuItem::Hint, &TMenuItem::SetHint)
            .Property(u"ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex)
            .Default(-1)
            .Property(u"RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem)
            .Default(false)
            .Property(u"ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut)
            .Default(0)
            .Property(u"Visible", &TMenuItem::Visible, &TMenuItem::SetVisible)
            .Default(true)
            .Property(u"OnClick", &TMenuItem::OnClick,
                      [](TMenuItem& I, TNotifyEvent E) { I.OnClick = std::move(E); })
            .Build();
    return Info;
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {
    // The number is taken at construction and kept until destruction, so rebuilding the window
    // menu does not change which command an item answers to.
    FCommand = NewCommand(this);
}

TMenuItem::~TMenuItem() {
    Commands().erase(FCommand);
}

// Leaves the parent first, which also rebuilds the parent's level without this item. Each sub-item
// is then unlinked before it is freed, so its own BeforeDestruction finds no parent and does not
// call Remove on a list that is being emptied.
void TMenuItem::BeforeDestruction() {
    if (FParent) FParent->Remove(this);
    while (!FItems.empty()) {
        TMenuItem* Item = FItems.back();
        FItems.pop_back();
        Item->FParent = nullptr;
        Free(Item);
    }
    TComponent::BeforeDestruction();
}

TMenuItem* TMenuItem::Items(Integer Index) const {
    if (Index < 0 || Index >= Count()) throw EMenuError(u"Menu index out of range");
    return FItems[size_t(Index)];
}

Integer TMenuItem::IndexOf(const TMenuItem* Item) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i] == Item) return Integer(i);
    return -1;
}

void TMenuItem::Add(TMenuItem* Item) {
    Insert(Count(), Item);
}

// Null is ignored, and Index may equal Count() to append. An item that already has a parent is
// refused, even if it is this one, so moving an item means calling Remove first. Both checks come
// before the list is touched, so a refused call changes nothing.
void TMenuItem::Insert(Integer Index, TMenuItem* Item) {
    if (!Item) return;
    if (Item->FParent) throw EMenuError(u"Menu inserted twice");
    if (Index < 0 || Index > Count()) throw EMenuError(u"Menu index out of range");
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
    Changed();
}

// Freeing is enough: the item's BeforeDestruction takes it out of this list through Remove. Clear
// depends on that, since its loop ends when the list is empty.
void TMenuItem::Delete(Integer Index) {
    Free(Items(Index));
}

// Detaches the item without freeing it; the caller can insert it elsewhere.
void TMenuItem::Remove(TMenuItem* Item) {
    Integer Index = IndexOf(Item);
    if (Index < 0) throw EMenuError(u"Menu item not found");
    FItems.erase(FItems.begin() + Index);
    Item->FParent = nullptr;
    // Changed visits just the items still in the list, and emptying the level destroys the
    // sub-menu of the removed one too. Its handles must be dropped here or they would be left
    // dangling.
    Item->ForgetHandles();
    Changed();
}

void TMenuItem::Clear() {
    while (!FItems.empty())
        Delete(Count() - 1);
}

// Value is the position after the move and is clamped to the list. With A, B, C, D, moving A to 2
// first leaves B, C, D and then gives B, C, A, D. The list is edited directly, so the parent link
// stays and one rebuild is enough.
void TMenuItem::SetMenuIndex(Integer Value) {
    if (!FParent) return;
    TMenuItem* Parent = FParent;
    Value = std::clamp(Value, 0, Parent->Count() - 1);
    Integer Current = MenuIndex();
    if (Current == Value) return;
    Parent->FItems.erase(Parent->FItems.begin() + Current);
    Parent->FItems.insert(Parent->FItems.begin() + Value, this);
    Parent->Changed();
}

TMenuItem* TMenuItem::Find(const String& ACaption) const {
    Integer Index = FindIndexOfCaption(ACaption);
    return Index < 0 ? nullptr : FItems[size_t(Index)];
}

// Compares captions without their accelerators, so "Open" finds "&Open". Direct sub-items are
// searched, not deeper levels, and the first match wins.
Integer TMenuItem::FindIndexOfCaption(const String& ACaption) const {
    String Wanted = StripHotkey(ACaption);
    for (size_t i = 0; i < FItems.size(); ++i)
        if (AnsiSameText(StripHotkey(FItems[i]->Caption()), Wanted)) return Integer(i);
    return -1;
}

// Only the root item of a menu has FMenu set, so the answer is null for a tree that has not been
// added to a menu.
TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* Root = this;
    while (Root->FParent)
        Root = Root->FParent;
    return Root->FMenu;
}

void TMenuItem::SetCaption(const String& Value) {
    // An item is drawn in its parent's level, so that level is what has to be rebuilt. The setters
    // for the other drawn properties follow the same pattern.
    if (Replace(FCaption, Value) && FParent) FParent->Changed();
}

void TMenuItem::SetChecked(bool Value) {
    if (FChecked == Value) return;
    FChecked = Value;
    // Checking a radio item unchecks its siblings of the same group. Their fields are written
    // directly, so the level is rebuilt once at the end instead of once for each sibling.
    if (Value && FRadioItem && FParent)
        for (TMenuItem* Sibling : FParent->FItems)
            if (Sibling != this && Sibling->FRadioItem && Sibling->FGroupIndex == FGroupIndex)
                Sibling->FChecked = false;
    if (FParent) FParent->Changed();
}

void TMenuItem::SetRadioItem(bool Value) {
    if (Replace(FRadioItem, Value) && FParent) FParent->Changed();
}

void TMenuItem::SetGroupIndex(Byte Value) {
    // The group is not part of what BuildInto appends, so no rebuild is needed. It takes effect
    // the next time SetChecked runs for a radio item.
    FGroupIndex = Value;
}

void TMenuItem::SetEnabled(bool Value) {
    if (Replace(FEnabled, Value) && FParent) FParent->Changed();
}

void TMenuItem::SetVisible(bool Value) {
    if (Replace(FVisible, Value) && FParent) FParent->Changed();
}

void TMenuItem::SetDefault(bool Value) {
    if (Replace(FDefault, Value) && FParent) FParent->Changed();
}

void TMenuItem::SetImageIndex(Integer Value) {
    if (Replace(FImageIndex, Value) && FParent) FParent->Changed();
}

void TMenuItem::SetShortCut(TShortCut Value) {
    if (Replace(FShortCut, Value) && FParent) FParent->Changed();
}

void TMenuItem::SetAutoHotkeys(TMenuItemAutoFlag Value) {
    if (FAutoHotkeys == Value) return;
    FAutoHotkeys = Value;
    // The flag governs this item's own sub-items and those below that inherit it, so the rebuild
    // starts here and not at the parent.
    Changed();
}

// The check mark changes before the handler runs, so OnClick sees the new state. A radio item can
// only be switched on by clicking; a second click leaves it checked.
void TMenuItem::Click() {
    if (FAutoCheck) SetChecked(FRadioItem ? true : !FChecked);
    if (OnClick) OnClick(this);
}

// Builds this item's sub-items again into its window menu, which keeps its
// handle (an open menu shows the new items). An item that gains or loses
// its sub-items changes its parent's level instead.
void TMenuItem::Changed() {
    TMenu* Menu = GetParentMenu();
    // Nothing has been built yet, so there is nothing to refresh; TMenu::Handle builds from the
    // current items when it is first asked.
    if (!Menu || !Menu->FHandle) return;
    // Whether an entry is a command or a sub-menu is fixed when the parent's level appends it. The
    // call climbs until it reaches an item that has both a handle and sub-items, or the root.
    if ((!FHandle || FItems.empty()) && FParent) {
        FParent->Changed();
        return;
    }
    if (!FHandle) return;
    // DeleteMenu destroys the sub-menus attached to the entries, so the stored handles have to be
    // dropped before the loop. Entries move up after each deletion, which is why position 0 is
    // deleted every time.
    for (TMenuItem* Item : FItems)
        Item->ForgetHandles();
    while (GetMenuItemCount(FHandle) > 0)
        DeleteMenu(FHandle, 0, MF_BYPOSITION);
    BuildInto(FHandle, *Menu);
}

// Clears this item and everything below it. It destroys no window menu; that happens when the
// level holding them is deleted or the whole menu is destroyed.
void TMenuItem::ForgetHandles() {
    FHandle = nullptr;
    for (TMenuItem* Item : FItems)
        Item->ForgetHandles();
}

void TMenuItem::BuildInto(HMENU Menu, const TMenu& Owner) {
    // The nearest item upward with a setting of its own decides about automatic accelerators. If
    // the whole chain up to the root says maParent, the menu's setting is used.
    TMenuAutoFlag Flag = maParent;
    for (const TMenuItem* Item = this; Item && Flag == maParent; Item = Item->FParent)
        Flag = Item->FAutoHotkeys;
    if (Flag == maParent) Flag = Owner.AutoHotkeys();
    // Hidden items are left out before accelerators are assigned, so they reserve no letters.
    // Captions runs parallel to Shown, not to FItems.
    std::vector<TMenuItem*> Shown;
    for (TMenuItem* Item : FItems)
        if (Item->FVisible) Shown.push_back(Item);
    std::vector<String> Captions = WithHotkeys(Shown, Flag == maAutomatic);
    for (size_t n = 0; n < Shown.size(); ++n) {
        TMenuItem* Item = Shown[n];
        if (Item->IsLine()) {
            AppendMenu(Menu, MF_SEPARATOR, 0, String());
            continue;
        }
        UINT Flags = (Item->FEnabled ? UINT(MF_ENABLED) : UINT(MF_GRAYED)) | (Item->FChecked ? UINT(MF_CHECKED) : 0u) |
                     (Item->FRadioItem ? UINT(MF_RADIOCHECK) : 0u) | (Item->FDefault ? UINT(MF_DEFAULT) : 0u);
        String Text = Captions[n];
        // The tab makes the window menu set the shortcut in its own column at the right.
        if (Item->FShortCut != scNone) Text += u"\t" + ShortCutToText(Item->FShortCut);
        if (!Item->FItems.empty()) {
            // The sub-menu is filled before it is attached. Its entry carries the handle in place
            // of the command number, so opening it is recognised by handle in DispatchPopup.
            Item->FHandle = CreatePopupMenu();
            Item->BuildInto(Item->FHandle, Owner);
            AppendMenu(Menu, Flags | MF_POPUP, reinterpret_cast<NativeUInt>(Item->FHandle), Text);
        } else {
            AppendMenu(Menu, Flags, Item->FCommand, Text);
        }
        TCustomImageList* Images = Owner.Images();
        Integer Index = Item->FImageIndex;
        if (Images && Index >= 0 && Index < Images->Count()) {
            MENUITEMIMAGE Image;
            Image.Size = {Images->Width(), Images->Height()};
            // The drawing function keeps a bare pointer to the image list and runs later, whenever
            // the entry is painted. That is why TMenu::Notification rebuilds the menu once the
            // list goes away.
            Image.Draw = [Images, Index](HDC DC, TPoint At, bool Enabled) {
                TCanvas Canvas;
                Canvas.SetHandle(DC);
                Images->Draw(&Canvas, At.X, At.Y, Index, Enabled);
                Canvas.SetHandle(nullptr);
            };
            // The entry was just appended, so it sits at the last position. Addressing by position
            // also works for sub-menu entries, which have no command number.
            SetMenuItemImage(Menu, UINT(GetMenuItemCount(Menu) - 1), MF_BYPOSITION, Image);
        }
    }
}

// The root item is an internal detail: items directly below it report the menu as their parent,
// deeper ones report their item. SetParentComponent accepts the same two kinds.
TComponent* TMenuItem::GetParentComponent() const {
    if (FParent && FParent->FMenu) return FParent->FMenu;
    return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
    // Insert refuses an item that still has a parent, so the old link goes first. If Value is
    // neither a menu nor a menu item, the item stays detached.
    if (FParent) FParent->Remove(this);
    if (auto* Menu = dynamic_cast<TMenu*>(Value))
        Menu->Items()->Add(this);
    else if (auto* Item = dynamic_cast<TMenuItem*>(Value))
        Item->Add(this);
}

void TMenuItem::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const {
    for (TMenuItem* Item : FItems)
        if (Item->Owner() == Root) Proc(Item);
}

// ---- TMenu ----

const TClassInfo& TMenu::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TMenu, TComponent>()
                                       .Property(u"AutoHotkeys", &TMenu::AutoHotkeys, &TMenu::SetAutoHotkeys)
                                       .Default(maAutomatic)
                                       .Property(u"Images", &TMenu::Images, &TMenu::SetImages)
                                       .Build();
    return Info;
}

// The root item has no owner, so the menu must free it itself in BeforeDestruction.
TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(Create<TMenuItem>(nullptr)) {
    FItems->FMenu = this;
}

TMenu::~TMenu() = default;

void TMenu::BeforeDestruction() {
    TComponent::BeforeDestruction();
    // Must come before the root is freed, because DestroyMenuHandle walks the items to clear their
    // handles.
    DestroyMenuHandle();
    Free(FItems);
    FItems = nullptr;
}

void TMenu::SetImages(TCustomImageList* Value) {
    if (FImages == Value) return;
    // The free notification is what brings the end of the image list to Notification, so it has to
    // move along with the pointer.
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = Value;
    if (FImages) FImages->FreeNotification(this);
    MenuChanged();
}

void TMenu::SetAutoHotkeys(TMenuAutoFlag Value) {
    if (FAutoHotkeys == Value) return;
    FAutoHotkeys = Value;
    MenuChanged();
}

void TMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages) {
        FImages = nullptr;
        MenuChanged();
    }
}

// Builds the window menu on first use. The root item shares the handle, so later changes at the
// top level can be rebuilt in place by TMenuItem::Changed.
HMENU TMenu::Handle() {
    if (!FHandle) {
        FHandle = IsBar() ? CreateMenu() : CreatePopupMenu();
        FItems->FHandle = FHandle;
        FItems->BuildInto(FHandle, *this);
    }
    return FHandle;
}

void TMenu::MenuChanged() {
    if (FHandle) FItems->Changed();
}

void TMenu::DestroyMenuHandle() {
    if (!FHandle) return;
    FItems->ForgetHandles();
    DestroyMenu(FHandle);
    FHandle = nullptr;
}

// Searches depth first, each item before its sub-items, and returns the first match or null.
// Hidden and disabled items are included. What Value means depends on Kind.
TMenuItem* TMenu::FindItem(UINT Value, TFindItemKind Kind) const {
    std::function<TMenuItem*(TMenuItem*)> Search = [&](TMenuItem* Item) -> TMenuItem* {
        for (TMenuItem* Child : Item->FItems) {
            bool Match = (Kind == fkCommand && Child->FCommand == Value) ||
                         (Kind == fkHandle && Child->FHandle && Child->FHandle == reinterpret_cast<HMENU>(NativeUInt(Value))) ||
                         (Kind == fkShortCut && Child->FShortCut != scNone && Child->FShortCut == Value);
            if (Match) return Child;
            if (TMenuItem* Found = Search(Child)) return Found;
        }
        return nullptr;
    };
    return Search(FItems);
}

void TMenu::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const {
    FItems->GetChildren(Proc, Root);
}

bool TMenu::DispatchCommand(UINT ACommand) {
    TMenuItem* Item = FindItem(ACommand, fkCommand);
    if (!Item) return false;
    Item->Click();
    return true;
}

// Opening a sub-menu counts as a click on the item that holds it. The search starts below the
// root, so the opening of the menu itself matches nothing and answers false.
bool TMenu::DispatchPopup(HMENU AHandle) {
    if (!AHandle) return false;
    std::function<TMenuItem*(TMenuItem*)> Search = [&](TMenuItem* Item) -> TMenuItem* {
        for (TMenuItem* Child : Item->FItems) {
            if (Child->FHandle == AHandle) return Child;
            if (TMenuItem* Found = Search(Child)) return Found;
        }
        return nullptr;
    };
    TMenuItem* Item = Search(FItems);
    if (!Item) return false;
    Item->Click();
    return true;
}

// Not a mere test: a match clicks the item before answering true.
bool TMenu::IsShortCut(Word Key, TShiftState Shift) {
    TShortCut Wanted = ::ShortCut(Key, Shift);
    if (Wanted == scNone) return false;
    std::function<TMenuItem*(TMenuItem*)> Search = [&](TMenuItem* Item) -> TMenuItem* {
        for (TMenuItem* Child : Item->FItems) {
            // Skipping here also skips everything beneath, so a shortcut inside a hidden or
            // disabled sub-menu does not fire. An item that has sub-items does not fire its own
            // shortcut.
            if (!Child->FVisible || !Child->FEnabled) continue;
            if (Child->FShortCut == Wanted && Child->FItems.empty()) return Child;
            if (TMenuItem* Found = Search(Child)) return Found;
        }
        return nullptr;
    };
    TMenuItem* Item = Search(FItems);
    if (!Item) return false;
    Item->Click();
    return true;
}

// ---- TMainMenu ----

const TClassInfo& TMainMenu::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TMainMenu, TMenu>().Build();
    return Info;
}

void TMainMenu::SetWindow(HWND Window) {
    if (FWindow == Window) return;
    // The old window may be gone or may have been given another menu since, so the menu is taken
    // off only if it is still this one.
    if (IsWindow(FWindow) && GetMenu(FWindow) == Handle()) winapi::SetMenu(FWindow, nullptr);
    FWindow = Window;
    if (FWindow) winapi::SetMenu(FWindow, Handle());
}

void TMainMenu::MenuChanged() {
    TMenu::MenuChanged();
    // Windows does not redraw a menu bar by itself when its menu changes.
    if (IsWindow(FWindow)) DrawMenuBar(FWindow);
}

// ---- TPopupMenu ----

const TClassInfo& TPopupMenu::StaticClassInfo() {
    static const TClassInfo Info =
        TClassBuilder<TPopupMenu, TMenu>()
            .Property(u"Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment)
            .Default(paLeft)
            .Property(u"AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup)
            .Default(true)
            .Property(u"OnPopup", &TPopupMenu::OnPopup,
                      [](TPopupMenu& M, TNotifyEvent E) { M.OnPopup = std::move(E); })
            .Build();
    return Info;
}

// Keeps a free notification on the component, so Notification can clear the pointer when that
// component is destroyed.
void TPopupMenu::SetPopupComponent(TComponent* Value) {
    if (FPopupComponent == Value) return;
    if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = Value;
    if (Value) Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TMenu::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::DoPopup(TObject* Sender) {
    if (OnPopup) OnPopup(Sender);
}

void TPopupMenu::Popup(Integer X, Integer Y) {
    // Runs before Handle() is used below, so items that the handler adds or hides are already in
    // the menu that appears.
    DoPopup(this);
    UINT Flags = TPM_RETURNCMD | (FTrackRightButton ? TPM_RIGHTBUTTON : TPM_LEFTBUTTON);
    if (FAlignment == paRight) Flags |= TPM_RIGHTALIGN;
    if (FAlignment == paCenter) Flags |= TPM_CENTERALIGN;
    // A pop-up may be opened while another is being tracked. The outer one is put back on the
    // normal path and on an exception, so its sub-menus keep being dispatched to it.
    TPopupMenu* Outer = TrackedPopup;
    TrackedPopup = this;
    Integer Command = 0;
    try {
        Command = TrackPopupMenu(Handle(), Flags, X, Y, PopupOwnerWindow());
    } catch (...) {
        TrackedPopup = Outer;
        throw;
    }
    TrackedPopup = Outer;
    // With TPM_RETURNCMD the choice comes back as a result and no command message is sent, so it
    // is dispatched here. Zero means the menu was closed without a choice.
    if (Command > 0) DispatchCommand(UINT(Command));
}

// ---- Right clicks and shortcuts ----

bool ShowContextPopup(TControl* Control, TPoint ScreenPoint) {
    // A control without a pop-up menu, or with AutoPopup off, passes the click on to its parent.
    // PopupComponent becomes the control that supplied the menu, which may be an ancestor of the
    // one clicked.
    for (TControl* Item = Control; Item; Item = Item->Parent()) {
        TPopupMenu* Menu = Item->PopupMenu();
        if (!Menu || !Menu->AutoPopup()) continue;
        Menu->SetPopupComponent(Item);
        Menu->Popup(ScreenPoint.X, ScreenPoint.Y);
        return true;
    }
    return false;
}

bool IsMenuKey(TControl* Control, Word Key, TShiftState Shift) {
    // A key that cannot form a shortcut is turned away before any menu is searched.
    if (::ShortCut(Key, Shift) == scNone) return false;
    // Pop-up menus are asked from the control outward and the form's main menu last, so the
    // nearest menu wins when two use the same shortcut. True means that an item has already been
    // clicked.
    for (TControl* Item = Control; Item; Item = Item->Parent())
        if (TPopupMenu* Menu = Item->PopupMenu(); Menu && Menu->IsShortCut(Key, Shift)) return true;
    if (TCustomForm* Form = GetParentForm(Control))
        if (TMainMenu* Menu = Form->Menu(); Menu && Menu->IsShortCut(Key, Shift)) return true;
    return false;
}

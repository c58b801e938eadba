/*
 * Holds the grid's OLE drag and drop switches and, in separate classes, the timing and margins for
 * scrolling during a drag. Two of the switches act on the grid as well as being stored: RTF
 * support is passed on at once, and the drop target is registered or revoked when its flag changes
 * at run time. The scroll options own one delays object and one margins object and copy them by
 * content. The Assign methods write fields only and make no calls to the grid.
 */
#include "grid/DragDropSettings.h"

#include "rtl/ClassBuilder.h"

// ---- TDragDropSettings -----------------------------------------------------------

const TClassInfo& TDragDropSettings::StaticClassInfo() {
    using C = TDragDropSettings;
    // The Default values mark what streaming can omit. Text, files and URLs are declared as
    // accepted by default, yet OleDropTarget itself defaults to false, so a grid with untouched
    // settings does not ask to be a drop target.
    static const TClassInfo Info =
        TClassBuilder<C, TPersistent>()
            .Property(u"OleDropRTF", &C::OleDropRTF, &C::SetOleDropRTF)
            .Default(false)
            .Property(u"OleAcceptText", &C::OleAcceptText, &C::SetOleAcceptText)
            .Default(true)
            .Property(u"OleEntireRows", &C::OleEntireRows, &C::SetOleEntireRows)
            .Default(false)
            .Property(u"OleDropSource", &C::OleDropSource, &C::SetOleDropSource)
            .Default(false)
            .Property(u"OleRemoveRows", &C::OleRemoveRows, &C::SetOleRemoveRows)
            .Default(false)
            .Property(u"OleAcceptFiles", &C::OleAcceptFiles, &C::SetOleAcceptFiles)
            .Default(true)
            .Property(u"OleAcceptURLs", &C::OleAcceptURLs, &C::SetOleAcceptURLs)
            .Default(true)
            .Property(u"OleDropTarget", &C::OleDropTarget, &C::SetOleDropTarget)
            .Default(false)
            .Property(u"OleInsertRows", &C::OleInsertRows, &C::SetOleInsertRows)
            .Default(false)
            .Property(u"OleAppendRows", &C::OleAppendRows, &C::SetOleAppendRows)
            .Default(false)
            .Property(u"OleCopyAlways", &C::OleCopyAlways, &C::SetOleCopyAlways)
            .Default(false)
            .Property(u"OleColumnDragDrop", &C::OleColumnDragDrop, &C::SetOleColumnDragDrop)
            .Default(false)
            .Property(u"OleColumnReorder", &C::OleColumnReorder, &C::SetOleColumnReorder)
            .Default(false)
            .Property(u"OleColumnsOnly", &C::OleColumnsOnly, &C::SetOleColumnsOnly)
            .Default(false)
            .Property(u"OleColumnPicker", &C::OleColumnPicker, &C::SetOleColumnPicker)
            .Default(false)
            .Property(u"ShowCells", &C::ShowCells, &C::SetShowCells)
            .Default(true)
            .Build();
    return Info;
}

TDragDropSettings::TDragDropSettings(IGridSettingsOwner* AGrid) : FGrid(AGrid) {}

TPersistent* TDragDropSettings::GetOwner() const {
    // Null when the settings stand alone without a grid.
    return FGrid ? FGrid->GridObject() : nullptr;
}

void TDragDropSettings::SetOleDropRTF(bool Value) {
    // The grid is told first and on every call, even if the value is the same. If that call
    // throws, FOleDropRTF keeps its old value. Without a grid the flag is just stored.
    if (FGrid) FGrid->SetOleRTFSupport(Value);
    FOleDropRTF = Value;
}

void TDragDropSettings::WriteOleDropTarget(bool Value) {
    // Keeps a repeated true from registering the same grid twice, and a repeated false from
    // revoking twice.
    if (FOleDropTarget == Value) return;
    FOleDropTarget = Value;
    // At design time or without a grid only the flag changes. It is stored before this test, so
    // the setting is still kept and can be streamed.
    if (!FGrid || FGrid->IsDesigning()) return;
    if (Value) {
        // FOleDropTarget holds what was asked for and FDropTargetRegistered what the grid
        // reported. If registration fails, the first is true and the second false.
        FDropTargetRegistered = FGrid->RegisterDropTarget();
    } else {
        // Also a registration made when the window was made, which this
        // setter did not see.
        FGrid->RevokeDropTarget();
        // Cleared whether or not this setter made the registration, because the revoke above is
        // not conditional on the flag.
        FDropTargetRegistered = false;
    }
}

void TDragDropSettings::Assign(const TPersistent* Source) {
    const auto* Other = dynamic_cast<const TDragDropSettings*>(Source);
    // A source that is null or of another class changes nothing.
    if (!Other) return;
    FShowCells = Other->FShowCells;
    FOleAcceptFiles = Other->FOleAcceptFiles;
    FOleAcceptText = Other->FOleAcceptText;
    FOleAcceptURLs = Other->FOleAcceptURLs;
    FOleCopyAlways = Other->FOleCopyAlways;
    // Copies the wish only. WriteOleDropTarget is not run, so this grid's registration and
    // FDropTargetRegistered stay as they are.
    FOleDropTarget = Other->FOleDropTarget;
    FOleDropSource = Other->FOleDropSource;
    FOleEntireRows = Other->FOleEntireRows;
    FOleInsertRows = Other->FOleInsertRows;
    FOleRemoveRows = Other->FOleRemoveRows;
    FOleAppendRows = Other->FOleAppendRows;
    // Written directly, without the SetOleRTFSupport call that SetOleDropRTF makes.
    FOleDropRTF = Other->FOleDropRTF;
    FOleColumnDragDrop = Other->FOleColumnDragDrop;
    FOleColumnsOnly = Other->FOleColumnsOnly;
    FOleColumnReorder = Other->FOleColumnReorder;
    FOleColumnPicker = Other->FOleColumnPicker;
}

// ---- Drag-scroll options -----------------------------------------------------------

const TClassInfo& TDragScrollDelays::StaticClassInfo() {
    using C = TDragScrollDelays;
    // The declared defaults, 1000 for the first delay and 250 for the repeats, serve streaming;
    // the fields get their starting values elsewhere.
    static const TClassInfo Info = TClassBuilder<C, TPersistent>()
                                       .Property(u"InitialDelay", &C::InitialDelay, &C::SetInitialDelay)
                                       .Default(1000)
                                       .Property(u"RepeatDelay", &C::RepeatDelay, &C::SetRepeatDelay)
                                       .Default(250)
                                       .Build();
    return Info;
}

void TDragScrollDelays::Assign(const TPersistent* Source) {
    const auto* Other = dynamic_cast<const TDragScrollDelays*>(Source);
    // Ignores anything that is not a delays object, so both delays change together or not at all.
    if (!Other) return;
    FInitialDelay = Other->FInitialDelay;
    FRepeatDelay = Other->FRepeatDelay;
}

const TClassInfo& TDragScrollMargins::StaticClassInfo() {
    using C = TDragScrollMargins;
    // Each side has its own margin, all declared with 50, so streaming can leave out the sides
    // that were not changed.
    static const TClassInfo Info = TClassBuilder<C, TPersistent>()
                                       .Property(u"TopMargin", &C::TopMargin, &C::SetTopMargin)
                                       .Default(50)
                                       .Property(u"BottomMargin", &C::BottomMargin, &C::SetBottomMargin)
                                       .Default(50)
                                       .Property(u"LeftMargin", &C::LeftMargin, &C::SetLeftMargin)
                                       .Default(50)
                                       .Property(u"RightMargin", &C::RightMargin, &C::SetRightMargin)
                                       .Default(50)
                                       .Build();
    return Info;
}

void TDragScrollMargins::Assign(const TPersistent* Source) {
    const auto* Other = dynamic_cast<const TDragScrollMargins*>(Source);
    // The four margins are copied only from another margins object; otherwise they stay.
    if (!Other) return;
    FTopMargin = Other->FTopMargin;
    FBottomMargin = Other->FBottomMargin;
    FLeftMargin = Other->FLeftMargin;
    FRightMargin = Other->FRightMargin;
}

const TClassInfo& TDragScrollOptions::StaticClassInfo() {
    using C = TDragScrollOptions;
    // Delays and Margins are nested objects and have no Default here; the defaults of their values
    // are declared in their own class information.
    static const TClassInfo Info = TClassBuilder<C, TPersistent>()
                                       .Property(u"Active", &C::Active, &C::SetActive)
                                       .Default(false)
                                       .Property(u"Delays", &C::Delays, &C::SetDelays)
                                       .Property(u"Margins", &C::Margins, &C::SetMargins)
                                       .Build();
    return Info;
}

// Both parts are created up front, which lets Assign use them without null tests. There is no
// owner argument, so changes are not reported to a grid from here.
TDragScrollOptions::TDragScrollOptions()
    : FDelays(std::make_unique<TDragScrollDelays>()), FMargins(std::make_unique<TDragScrollMargins>()) {}

TDragScrollOptions::~TDragScrollOptions() = default;

void TDragScrollOptions::Assign(const TPersistent* Source) {
    const auto* Other = dynamic_cast<const TDragScrollOptions*>(Source);
    if (!Other) return;
    // Copies values into the existing parts, so pointers to this object's margins and delays
    // remain valid after the call.
    FMargins->Assign(Other->FMargins.get());
    FDelays->Assign(Other->FDelays.get());
    FActive = Other->FActive;
}

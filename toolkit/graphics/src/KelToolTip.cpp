// The tool tip's settings and its shaped window.

#include "kel/KelToolTip.h"

#include "graphics/Colors.h"
#include "graphics/GdiObjects.h"
#include "kel/KelGraphics.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/MathUtils.h"
#include "vcl/ControlMessages.h"
#include "vcl/Forms.h"
#include "windowing/Messages.h"
#include "windowing/Window.h"

#include <algorithm>

namespace {

constexpr Cardinal ToolTipVersion = 0x01000003;
// Depth in pixels of the strip a balloon gives up to its arrow. UpdateSize adds it, and
// UpdateRegion and Paint take it off again, so the three must agree.
constexpr Integer Arrow = 8;

// A side of the window from its length in pixels: settings at the ends of
// their range (a margin of two thousand million pixels) give the largest
// side a window can have, and negative ones give none.
Integer WindowSide(Double ALength) {
    // The clamp comes before the conversion because a length such as 2.0 * 2000000000 does not fit
    // an Integer.
    constexpr Double Largest = 4096;
    return Integer(Round(std::clamp(ALength, 0.0, Largest)));
}

// A coordinate summed wide and clamped to a range where the window's far
// edge can still be told.
Integer Coordinate(Int64 AValue) {
    // At 2^30 there is as much room again below the Integer limit, so adding a window side to a
    // clamped coordinate cannot overflow.
    constexpr Int64 Farthest = Int64(1) << 30;
    return Integer(std::clamp(AValue, -Farthest, Farthest));
}

using TKelGraphicsPtr = std::unique_ptr<TKelGraphics, void (*)(TObject*)>;

} // namespace

// --- TKelToolTip --------------------------------------------------------------------

const TClassInfo& TKelToolTip::StaticClassInfo() {
    using T = TKelToolTip;
    static const TClassInfo Info = TClassBuilder<T, TComponent>()
                                       .Property(u"BorderColor", TypeInfo_TColor(), &T::BorderColor, &T::SetBorderColor)
                                       .Default(255)
                                       .Property(u"Color", TypeInfo_TColor(), &T::Color, &T::SetColor)
                                       .Default(255)
                                       .Property(u"ControlBorderColor", TypeInfo_TColor(), &T::ControlBorderColor,
                                                 &T::SetControlBorderColor)
                                       .Default(255)
                                       .Property(u"ImageIndex", &T::ImageIndex, &T::SetImageIndex)
                                       .Default(-1)
                                       .Property(u"Margin", &T::Margin, &T::SetMargin)
                                       .Default(0)
                                       .Property(u"MaxWidth", &T::MaxWidth, &T::SetMaxWidth)
                                       .Default(0)
                                       .Property(u"Position", &T::Position, &T::SetPosition)
                                       .Default(ttRight)
                                       .Property(u"Rounding", &T::Rounding, &T::SetRounding)
                                       .Default(2)
                                       .Property(u"Shape", &T::Shape, &T::SetShape)
                                       .Default(tsBalloon)
                                       .Property(u"X", &T::X, &T::SetX)
                                       .Default(0)
                                       .Property(u"Y", &T::Y, &T::SetY)
                                       .Default(0)
                                       .Build();
    return Info;
}

TKelToolTip::TKelToolTip(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
    FFont->SetColor(clWhite);
}

TKelToolTip::~TKelToolTip() = default;

// Copies the fields directly, without going through their setters. The font is copied by content
// because each tip owns its own, while the image list is shared and therefore goes through
// SetImages, which registers this tip for the list's destruction. A source of another type is left
// to the base class.
void TKelToolTip::Assign(const TPersistent* Source) {
    if (const auto* Other = dynamic_cast<const TKelToolTip*>(Source)) {
        FControlBorderColor = Other->FControlBorderColor;
        FBorderColor = Other->FBorderColor;
        FColor = Other->FColor;
        FFont->Assign(Other->FFont.get());
        FImageIndex = Other->FImageIndex;
        SetImages(Other->FImages);
        FMargin = Other->FMargin;
        FMaxWidth = Other->FMaxWidth;
        FPosition = Other->FPosition;
        FRounding = Other->FRounding;
        FShape = Other->FShape;
        FX = Other->FX;
        FY = Other->FY;
        return;
    }
    TComponent::Assign(Source);
}

// The list is not owned. The tip signs off from the old list and on to the new one, so that
// Notification can clear the pointer when the list is destroyed.
void TKelToolTip::SetImages(TCustomImageList* Value) {
    if (Value == FImages) return;
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = Value;
    if (FImages) FImages->FreeNotification(this);
}

void TKelToolTip::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages) FImages = nullptr;
}

String TKelToolTip::Version() const {
    return IntToStr((ToolTipVersion >> 24) & 0xFF) + u"." + IntToStr((ToolTipVersion >> 16) & 0xFF) + u"." +
           IntToStr((ToolTipVersion >> 8) & 0xFF) + u"." + IntToStr(ToolTipVersion & 0xFF);
}

// --- TKelToolTipWindow ----------------------------------------------------------------

const TClassInfo& TKelToolTipWindow::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelToolTipWindow, TCustomControl>().Build();
    return Info;
}

// Starts hidden, with a placeholder size that UpdateSize replaces once there is a text or a
// control to show.
TKelToolTipWindow::TKelToolTipWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    FOwnToolTip = Create<TKelToolTip>(this);
    Font()->SetColor(clWhite);
    SetBounds(0, 0, 20, 20);
    SetDoubleBuffered(true);
    SetVisible(false);
}

TKelToolTipWindow::~TKelToolTipWindow() = default;

// Gives the control back the border colour that Show replaced. This must come before FControl is
// cleared, and the pointer can still be used here because Notification nulls it when the control
// goes first.
void TKelToolTipWindow::BeforeDestruction() {
    if (FControl && FBorderColorChanged) {
        if (const TPropInfo* Prop = GetPropInfo(FControl, u"BorderColor")) {
            SetOrdProp(FControl, *Prop, FSavedBorderColor);
            FControl->Invalidate();
        }
    }
    if (FControl) FControl->RemoveFreeNotification(this);
    if (FToolTip) FToolTip->RemoveFreeNotification(this);
    FControl = nullptr;
    FToolTip = nullptr;
    TCustomControl::BeforeDestruction();
}

void TKelToolTipWindow::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // The tip never outlives what it refers to.
    if (AComponent == FControl) {
        FControl = nullptr;
        // The saved colour belonged to the control that is going away. With the flag cleared, Show
        // can save and replace the colour of the next control.
        FBorderColorChanged = false;
    }
    if (AComponent == FToolTip) FToolTip = nullptr;
}

void TKelToolTipWindow::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    Invalidate();
}

void TKelToolTipWindow::SetText(const String& Value) {
    if (Value == FText) return;
    FText = Value;
    UpdateSize();
    Invalidate();
}

// The tip stands above its control in these positions, so its arrow points down and takes the
// bottom strip of the window. IsBottom is the mirror case, with the arrow in the top strip.
bool TKelToolTipWindow::IsTop() const {
    const TKelToolTipPosition P = Settings()->Position();
    return P == ttTopRight || P == ttTopLeft || P == ttTopCenter;
}

bool TKelToolTipWindow::IsBottom() const {
    const TKelToolTipPosition P = Settings()->Position();
    return P == ttBottomLeft || P == ttBottomCenter || P == ttBottomRight;
}

// Left edge of the 8 pixel wide arrow for tips above or below the control. It keeps 8 pixels from
// either side: in a window 72 wide the right-hand arrow spans 56 to 64. The 0 for the other
// positions is not used, as their shapes do not depend on it.
Integer TKelToolTipWindow::ArrowX() const {
    switch (Settings()->Position()) {
    case ttTopLeft:
    case ttBottomLeft: return 8;
    case ttTopCenter:
    case ttBottomCenter: return Width() / 2;
    case ttTopRight:
    case ttBottomRight: return Width() - 16;
    default: return 0;
    }
}

// Binds the tip to a control and its settings, then sizes and places it before making it visible,
// so that it appears where it belongs. Both objects are only referred to, and each change moves
// the free notification from the old one to the new. A null control drops the old one and returns
// with the visibility unchanged.
void TKelToolTipWindow::Show(TControl* AControl, TKelToolTip* AToolTip) {
    if (AToolTip != FToolTip) {
        if (FToolTip) FToolTip->RemoveFreeNotification(this);
        FToolTip = AToolTip;
        if (FToolTip) FToolTip->FreeNotification(this);
    }
    if (AControl != FControl) {
        if (FControl) FControl->RemoveFreeNotification(this);
        FControl = AControl;
        if (FControl) FControl->FreeNotification(this);
    }
    if (!FControl) return;
    // The control's form becomes the parent, which is why UpdatePosition works in form
    // coordinates. A parent that is already set is kept.
    if (!Parent()) {
        if (TCustomForm* Form = GetParentForm(FControl, true)) SetParent(Form);
    }
    UpdateSize();
    const TColor Border = Settings()->BorderColor();
    // The flag keeps a repeated call from saving the replaced colour as if it were the control's
    // own. Controls without a BorderColor property are left alone.
    if (Border != clNone && !Visible() && !FBorderColorChanged) {
        if (const TPropInfo* Prop = GetPropInfo(FControl, u"BorderColor")) {
            FSavedBorderColor = TColor(GetOrdProp(FControl, *Prop));
            FBorderColorChanged = true;
            SetOrdProp(FControl, *Prop, Border);
        }
    }
    SetVisible(true);
}

// UpdateRegion does nothing without a window handle, so the size, shape and place are worked out
// again as soon as there is one.
void TKelToolTipWindow::CreateWnd() {
    TCustomControl::CreateWnd();
    UpdateSize();
}

// Measures the text, adds margin, arrow and image, then brings the shape and place in line with
// the result. A balloon at ttRight with text measuring 60 by 15 and no margin gets 64 by 18 for
// its body and, with the arrow, a window of 72 by 18. In any other position the arrow adds to the
// height instead, giving 64 by 26.
void TKelToolTipWindow::UpdateSize() {
    const TKelToolTip* S = Settings();
    // The one-pixel bitmap serves only for measuring, so this works before the window has a
    // handle.
    TKelGraphicsPtr G(TKelGraphics::CreateBitmapCanvas(1, 1, true), &Free);
    TKelGraphicsFont Font;
    Font.Assign(S->Font());
    G->SetFont(&Font);
    // The added spaces leave some room at the sides, since Paint draws the text without them.
    const String Measured = u" " + FText + u" ";
    const TRectF R = S->MaxWidth() <= 0
                         ? G->CalculateText(Measured, RectF(0, 0, 10000, 10000), false, false)
                         : G->CalculateText(Measured, RectF(0, 0, Single(S->MaxWidth()), 1000), true, false);
    Integer W = WindowSide(R.Width() + 4 + 2.0 * S->Margin());
    Integer H = WindowSide(R.Height() * 1.2 + 2.0 * S->Margin());
    // The body is made at least as wide as it is high, before arrow and image are added.
    W = std::max(W, H);
    if (S->Shape() == tsBalloon) {
        if (S->Position() == ttRight)
            W += Arrow;
        else
            H += Arrow;
    }
    if (S->ImageIndex() >= 0 && S->Images()) {
        W += S->Images()->Width();
        H = std::max(H, S->Images()->Height() + 6);
    }
    if (W != Width() || H != Height()) SetBounds(Left(), Top(), W, H);
    // Called even when the size is unchanged, because the shape also depends on position, rounding
    // and kind of tip.
    UpdateRegion();
    UpdatePosition();
}

// Cuts the window to its rounded body joined with the arrow, in window coordinates. The strips
// left free on each side follow the same rules as in Paint, so a change to one must be made in the
// other.
void TKelToolTipWindow::UpdateRegion() {
    if (!HandleAllocated()) return;
    const TKelToolTip* S = Settings();
    const Integer W = Width();
    const Integer H = Height();
    const bool Balloon = S->Shape() == tsBalloon;
    const Integer Top = Balloon && IsBottom() ? Arrow : 0;
    const Integer Bottom = Balloon && IsTop() ? Arrow : 0;
    const Integer Left = Balloon && S->Position() == ttRight ? Arrow : 0;
    // GDI leaves out the right and bottom edges of a region, hence the extra 1. Whatever reaches
    // past the window is clipped by it.
    winapi::HRGN Region = winapi::CreateRoundRectRgn(Left, Top, W + Left + 1, H + Top - Bottom + 1, S->Rounding(),
                                                     S->Rounding());
    if (Balloon) {
        const Integer X = ArrowX();
        TPoint Triangle[3];
        switch (S->Position()) {
        // The base lies at 10 while the body starts at 8, so the two overlap and no gap shows.
        // With a height of 18 the points are (0, 9), (10, 4) and (10, 14).
        case ttRight: Triangle[0] = {0, H / 2}, Triangle[1] = {10, H / 2 - 5}, Triangle[2] = {10, H / 2 + 5}; break;
        case ttTopLeft:
        case ttTopCenter:
        case ttTopRight: Triangle[0] = {X, H - 8}, Triangle[1] = {X, H}, Triangle[2] = {X + 8, H - 8}; break;
        // There is no arrow here; the triangle fills in the rounded top left corner.
        case ttCustom: Triangle[0] = {0, 0}, Triangle[1] = {0, 8}, Triangle[2] = {8, 0}; break;
        default: Triangle[0] = {X, 0}, Triangle[1] = {X, 8}, Triangle[2] = {X + 8, 8}; break;
        }
        // CombineRgn merges the triangle into Region, so the triangle's own handle is deleted
        // right after.
        winapi::HRGN Tip = winapi::CreatePolygonRgn(Triangle, 3, WINDING);
        winapi::CombineRgn(Region, Region, Tip, RGN_OR);
        winapi::DeleteObject(Tip);
    }
    // The window owns the region from here on.
    winapi::SetWindowRgn(Handle(), Region, true);
}

void TKelToolTipWindow::UpdatePosition() {
    if (!FControl) return;
    Integer L = FControl->Left();
    Integer T = FControl->Top();
    // Adds up the offsets of the parents below the form: a control at 10 in a panel at 100 gives
    // 110.
    for (TWinControl* P = FControl->Parent(); P && !dynamic_cast<TCustomForm*>(P); P = P->Parent()) {
        L += P->Left();
        T += P->Top();
    }
    const Integer CW = FControl->Width();
    const Integer CH = FControl->Height();
    const Integer W = Width();
    const Integer H = Height();
    const TKelToolTip* S = Settings();
    Int64 X = L;
    Int64 Y = T;
    // Sums are formed in Int64 because offsets and sizes near the Integer limits could overflow.
    // Centring halves the difference in size, which is negative for a tip wider than its control:
    // 40 against 72 gives -16, so the tip sticks out equally on both sides.
    switch (S->Position()) {
    case ttTopLeft: X = L, Y = Int64(T) - H; break;
    case ttTopCenter: X = L + (Int64(CW) - W) / 2, Y = Int64(T) - H; break;
    case ttTopRight: X = Int64(L) + CW - W, Y = Int64(T) - H; break;
    case ttRight: X = Int64(L) + CW, Y = T + (Int64(CH) - H) / 2; break;
    case ttBottomLeft: X = L, Y = Int64(T) + CH; break;
    case ttBottomCenter: X = L + (Int64(CW) - W) / 2, Y = Int64(T) + CH; break;
    case ttBottomRight: X = Int64(L) + CW - W, Y = Int64(T) + CH; break;
    case ttCustom: X = Int64(L) + S->X(), Y = Int64(T) + S->Y(); break;
    }
    SetBounds(Coordinate(X), Coordinate(Y), W, H);
}

void TKelToolTipWindow::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case winapi::WM_ERASEBKGND:
        // The shape paints everything it covers.
        Message.Result = 1;
        return;
    case CM_FONTCHANGED:
        Invalidate();
        break;
    default:
        break;
    }
    TCustomControl::WndProc(Message);
}

// Paints back to front: the parent's colour over the whole window, the body, the arrow, then image
// and text. The outline of the arrow comes from the window region, so what is drawn here may be
// coarser than the shape that shows.
void TKelToolTipWindow::Paint() {
    const TKelToolTip* S = Settings();
    TKelGraphicsPtr G(TKelGraphics::CreateNative(Canvas()), &Free);
    const Integer W = Width();
    const Integer H = Height();
    const bool Balloon = S->Shape() == tsBalloon;
    const Integer Left = Balloon && S->Position() == ttRight ? Arrow : 0;
    const Integer Top = Balloon && IsBottom() ? Arrow : 0;
    const Integer Bottom = Balloon && IsTop() ? Arrow : 0;
    const Integer Allowance = Balloon ? Arrow : 0;
    // A border in the fill colour would not show, so it is skipped like clNone.
    const bool Border = S->BorderColor() != clNone && S->BorderColor() != S->Color();

    G->BeginScene();
    G->SetFillKind(gfkSolid);
    // What the window region lets show around the body is the colour of the
    // parent the tip stands on, not the window's own background.
    const TWinControl* Under = FControl ? FControl->Parent() : nullptr;
    G->SetFillColor(Under ? Under->Color() : S->Color());
    G->SetStrokeKind(gskNone);
    G->DrawRectangle(RectF(0, 0, Single(W), Single(H)));
    G->SetFillColor(S->Color());
    G->SetStrokeKind(Border ? gskSolid : gskNone);
    G->SetStrokeColor(S->BorderColor());
    G->SetStrokeWidth(1);
    // Leaves one pixel at top and bottom for the outline. At ttRight the arrow takes width rather
    // than height, and adding Left cancels the allowance: with H at 18 the body is 18 - 2 - 8 + 8
    // = 16 high. Above the control, with H at 26, it is 26 - 2 - 8 = 16 as well.
    const Single BodyHeight = Single(H - 2 - Allowance + Left);
    const TRectF Body = RectF(Single(Left + 1), Single(Top + 1), Single(W - 1), Single(Top + 1) + BodyHeight);
    G->DrawRoundRectangle(Body, Single(S->Rounding()));

    TRect TextArea = Rect(0, 0, W, H);
    // From here on the only position that is neither top nor bottom is ttRight, which the last
    // branches below rely on.
    if (Balloon && S->Position() != ttCustom) {
        const Integer X = ArrowX();
        TRect ArrowBox;
        if (IsBottom())
            ArrowBox = Rect(X, 0, X + 8, 10);
        else if (IsTop())
            ArrowBox = Rect(X, H - 10, X + 8, H);
        else
            ArrowBox = Rect(0, (H - 8) / 2, 10, (H - 8) / 2 + 8);
        // The box reaches into the body and is filled without a stroke, which wipes out the body's
        // border where the arrow joins it. The region trims the rectangle to a triangle.
        G->SetStrokeKind(gskNone);
        G->DrawRectangle(ArrowBox);
        // Only the two outer sides are drawn, so that arrow and body look like one piece.
        if (Border) {
            G->SetStrokeKind(gskSolid);
            if (IsTop()) {
                G->DrawLine(PointF(X, ArrowBox.Top + 1), PointF(X, ArrowBox.Bottom - 1));
                G->DrawLine(PointF(X + 8, ArrowBox.Top + 1), PointF(X, ArrowBox.Bottom - 1));
            } else if (IsBottom()) {
                G->DrawLine(PointF(X, 0), PointF(X, 9));
                G->DrawLine(PointF(X, 0), PointF(X + 8, 9));
            } else {
                G->DrawLine(PointF(0, H / 2), PointF(9, H / 2 - 4));
                G->DrawLine(PointF(0, H / 2), PointF(9, H / 2 + 4));
            }
        }
        if (IsTop())
            TextArea = Rect(0, 0, W, H - Bottom);
        else if (IsBottom())
            TextArea = Rect(0, Top, W, H - Top);
        else
            TextArea = Rect(Left, 0, W - Left, H);
    }
    if (S->ImageIndex() >= 0 && S->Images()) {
        S->Images()->Draw(Canvas(), TextArea.Left + 4, TextArea.Top + 4, S->ImageIndex(), true);
        // The text is centred in what remains beside the image; UpdateSize widened the window by
        // the same amount.
        TextArea.Left += S->Images()->Width();
    }
    TKelGraphicsFont Font;
    Font.Assign(S->Font());
    G->SetFont(&Font);
    G->DrawText(TextArea, FText, S->MaxWidth() > 0, gtaCenter, gtaCenter, gttNone, 0, -1, -1, false);
    G->EndScene();
}

// The HTML static-text control: painting through the static-text build of
// the markup renderer, anchors by mouse and keyboard, hover, mini scroll,
// blink and animation timer, automatic sizing.

#include "gridbase/HTMLStaticText.h"

#include "graphics/CanvasClip.h"
#include "graphics/GdiControls.h"
#include "graphics/Graphic.h"
#include "graphics/ImageList.h"
#include "gridbase/ControlScale.h"
#include "gridbase/MarkupRenderer.h"
#include "gridbase/MarkupText.h"
#include "kel/PictureContainer.h"
#include "os/Shell.h"
#include "rtl/ClassBuilder.h"
#include "rtl/MathUtils.h"
#include "rtl/StringUtils.h"
#include "vcl/ControlMessages.h"
#include "vcl/Forms.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/Timers.h"

#include <algorithm>

namespace {
// One id serves blinking, picture animation and scrolling alike. WndProc compares WM_TIMER's
// WParam with it and passes other timers on to the base class.
constexpr NativeUInt BlinkTimer = 1;
// Pixels the text moves for one press on an arrow or one timer tick spent over it.
constexpr Integer ScrollStep = 4;

TPoint CursorOnScreen() {
    // The start value lies far off any screen, so if the call fails without writing a position, no
    // anchor or scroll arrow is hit.
    TPoint At{-100000, -100000};
    winapi::GetCursorPos(At);
    return At;
}
} // namespace

const TClassInfo& THTMLStaticText::StaticClassInfo() {
    using C = THTMLStaticText;
    // Built at the first call and shared by later ones, since a function-level static is
    // initialised once.
    static const TClassInfo Info =
        TClassBuilder<THTMLStaticText, TCustomStaticText>()
            .Property(u"HTMLText", &C::HTMLText, &C::SetHTMLText)
            .Property(u"BevelInner", &C::BevelInner, &C::SetBevelInner)
            .Default(bvNone)
            .Property(u"BevelOuter", &C::BevelOuter, &C::SetBevelOuter)
            .Default(bvNone)
            .Property(u"BorderStyle", &C::HTMLBorderStyle, &C::SetHTMLBorderStyle)
            .Default(bsNone)
            .Property(u"HoverColor", TypeInfo_TColor(), &C::HoverColor, &C::SetHoverColor)
            .Default(clNone)
            .Property(u"HoverFontColor", TypeInfo_TColor(), &C::HoverFontColor, &C::SetHoverFontColor)
            .Default(clNone)
            .Property(u"Images", &C::Images, &C::SetImages)
            .Property(u"PictureContainer", &C::PictureContainer, &C::SetPictureContainer)
            .Property(u"ShadowColor", TypeInfo_TColor(), &C::ShadowColor, &C::SetShadowColor)
            .Default(clGray)
            .Property(u"URLColor", TypeInfo_TColor(), &C::URLColor, &C::SetURLColor)
            .Default(clBlue)
            // Read only in effect: a stored version is read and dropped.
            .Property(u"Version", &C::Version, [](C&, const String&) {})
            .Property(u"OnAnchorClick", [](const C& S) { return S.OnAnchorClick; },
                      [](C& S, TAnchorClick E) { S.OnAnchorClick = std::move(E); })
            .Property(u"OnAnchorRightClick", [](const C& S) { return S.OnAnchorRightClick; },
                      [](C& S, TAnchorClick E) { S.OnAnchorRightClick = std::move(E); })
            .Property(u"OnAnchorEnter", [](const C& S) { return S.OnAnchorEnter; },
                      [](C& S, TAnchorClick E) { S.OnAnchorEnter = std::move(E); })
            .Property(u"OnAnchorExit", [](const C& S) { return S.OnAnchorExit; },
                      [](C& S, TAnchorClick E) { S.OnAnchorExit = std::move(E); })
            .Property(u"OnAnchorKeypress", [](const C& S) { return S.OnAnchorKeypress; },
                      [](C& S, TAnchorClick E) { S.OnAnchorKeypress = std::move(E); })
            .Property(u"OnAnchorHint", [](const C& S) { return S.OnAnchorHint; },
                      [](C& S, TAnchorHintEvent E) { S.OnAnchorHint = std::move(E); })
            .Property(u"OnMouseLeave", [](const C& S) { return S.OnMouseLeave; },
                      [](C& S, TNotifyEvent E) { S.OnMouseLeave = std::move(E); })
            .Property(u"OnMouseEnter", [](const C& S) { return S.OnMouseEnter; },
                      [](C& S, TNotifyEvent E) { S.OnMouseEnter = std::move(E); })
            .Property(u"OnNewSize", [](const C& S) { return S.OnNewSize; },
                      [](C& S, TOnNewSize E) { S.OnNewSize = std::move(E); })
            .Property(u"OnScrollChanged", [](const C& S) { return S.OnScrollChanged; },
                      [](C& S, TNotifyEvent E) { S.OnScrollChanged = std::move(E); })
            .Property(u"AutoScroll", &THTMLStaticText::AutoScroll, &THTMLStaticText::SetAutoScroll)
            .Default(false)
            .Property(u"AutoSizeType", &THTMLStaticText::AutoSizeType, &THTMLStaticText::SetAutoSizeType)
            .Default(asVertical)
            .Property(u"AnchorHint", &THTMLStaticText::AnchorHint, &THTMLStaticText::SetAnchorHint)
            .Default(false)
            .Property(u"AutoSizing", &THTMLStaticText::AutoSizing, &THTMLStaticText::SetAutoSizing)
            .Default(false)
            .Property(u"BevelWidth", &THTMLStaticText::BevelWidth, &THTMLStaticText::SetBevelWidth)
            .Default(1)
            .Property(u"BorderWidth", &THTMLStaticText::BorderWidth, &THTMLStaticText::SetBorderWidth)
            .Default(0)
            .Property(u"EnableBlink", &THTMLStaticText::EnableBlink, &THTMLStaticText::SetEnableBlink)
            .Default(false)
            .Property(u"Ellipsis", &THTMLStaticText::Ellipsis, &THTMLStaticText::SetEllipsis)
            .Default(false)
            .Property(u"Hover", &THTMLStaticText::Hover, &THTMLStaticText::SetHover)
            .Default(false)
            .Property(u"LineSpacing", &THTMLStaticText::LineSpacing, &THTMLStaticText::SetLineSpacing)
            .Default(0)
            .Property(u"MiniScroll", &THTMLStaticText::MiniScroll, &THTMLStaticText::SetMiniScroll)
            .Default(false)
            .Property(u"ShadowOffset", &THTMLStaticText::ShadowOffset, &THTMLStaticText::SetShadowOffset)
            .Default(1)
            .Property(u"VAlignment", &THTMLStaticText::VAlignment, &THTMLStaticText::SetVAlignment)
            .Default(tvaTop)
            .Build();
    return Info;
}

// The control's text lives in FHTMLText, not in the caption, so the caption is emptied here and
// again in Loaded.
THTMLStaticText::THTMLStaticText(TComponent* AOwner)
    : TCustomStaticText(AOwner), FHTMLText(std::make_unique<TStringList>()),
      FImageCache(std::make_unique<THTMLPictureCache>()) {
    FHTMLText->OnChange = [this](TObject* Sender) { HTMLChanged(Sender); };
    SetCaption(u"");
    SetAutoSize(false);
    SetBounds(Left(), Top(), 150, 20);
    SetDoubleBuffered(true);
}

THTMLStaticText::~THTMLStaticText() {
    // The handler captured this control, so it is detached before teardown; a late change of the
    // list must not call into an object being destroyed.
    FHTMLText->OnChange = nullptr;
    FImageCache->ClearPictures();
}

String THTMLStaticText::Version() const { return u"1.6.0.0"; }

// Both indexes count anchors in the old text and could point at the wrong one, or past the last,
// in the new text. -1 stands for no anchor.
void THTMLStaticText::HTMLChanged(TObject*) {
    FHoverHyperLink = -1;
    FFocusHyperLink = -1;
    Invalidate();
}

void THTMLStaticText::SetHTMLText(const TStrings* Value) {
    // A null list leaves the current text as it is; it does not clear it.
    if (Value) FHTMLText->Assign(Value);
    Invalidate();
}

namespace {
// Assigns and returns true when the value differs, otherwise returns false, so that setters can
// skip a needless repaint.
template <typename T>
bool Store(T& Field, T Value) {
    if (Field == Value) return false;
    Field = Value;
    return true;
}
} // namespace

// Nothing is measured here. The new size is worked out and applied at the end of the next
// PaintToCanvas, once the text has been laid out.
void THTMLStaticText::SetAutoSizing(bool Value) {
    FAutoSizing = Value;
    Invalidate();
}
void THTMLStaticText::SetBevelInner(TBevelCut Value) {
    FBevelInner = Value;
    Invalidate();
}
void THTMLStaticText::SetBevelOuter(TBevelCut Value) {
    FBevelOuter = Value;
    Invalidate();
}
void THTMLStaticText::SetBevelWidth(Integer Value) {
    FBevelWidth = Value;
    Invalidate();
}
void THTMLStaticText::SetBorderWidth(Integer Value) {
    FBorderWidth = Value;
    Invalidate();
}
void THTMLStaticText::SetHTMLBorderStyle(TBorderStyle Value) {
    FBorderStyle = Value;
    Invalidate();
}
void THTMLStaticText::SetEllipsis(bool Value) {
    if (Store(FEllipsis, Value)) Invalidate();
}
void THTMLStaticText::SetHover(bool Value) {
    if (Store(FHover, Value)) Invalidate();
}
void THTMLStaticText::SetHoverColor(TColor Value) {
    FHoverColor = Value;
    Invalidate();
}
void THTMLStaticText::SetHoverFontColor(TColor Value) {
    FHoverFontColor = Value;
    Invalidate();
}
void THTMLStaticText::SetImages(TCustomImageList* Value) {
    FImages = Value;
    Invalidate();
}
void THTMLStaticText::SetLineSpacing(Integer Value) {
    if (Store(FLineSpacing, Value)) Invalidate();
}
void THTMLStaticText::SetPictureContainer(TPictureContainer* Value) {
    FContainer = Value;
    Invalidate();
}
void THTMLStaticText::SetShadowColor(TColor Value) {
    FShadowColor = Value;
    Invalidate();
}
void THTMLStaticText::SetShadowOffset(Integer Value) {
    FShadowOffset = Value;
    Invalidate();
}
void THTMLStaticText::SetURLColor(TColor Value) {
    if (Store(FURLColor, Value)) Invalidate();
}

void THTMLStaticText::SetVAlignment(THTMLTextVAlignment Value) {
    if (!Store(FVAlignment, Value)) return;
    // Scrolling needs a text laid out from the top, so any other alignment switches the mini
    // scroll off. SetMiniScroll keeps the same rule from its side.
    if (Value != tvaTop) FMiniScroll = false;
    Invalidate();
}

// Switching on forces top alignment; switching off drops the scroll offset, so the text is laid
// out from its start again. The timer follows, because held arrows scroll through its ticks.
void THTMLStaticText::SetMiniScroll(bool Value) {
    if (Store(FMiniScroll, Value)) {
        if (Value)
            FVAlignment = tvaTop;
        else
            FVOffset = 0;
        UpdateTimer();
    }
    Invalidate();
}

// Ignored unless the mini scroll is on and the control is running rather than being designed. The
// lower end is held at 0 here; the upper end is held by ScrollAt, which asks CanScrollDown before
// it moves the text.
void THTMLStaticText::SetVOffset(Integer Value) {
    if (!FMiniScroll || ComponentState().Contains(csDesigning)) return;
    if (Value < 0) {
        FVOffset = 0;
        return;
    }
    FVOffset = Value;
    Invalidate();
}

void THTMLStaticText::SetEnableBlink(bool Value) {
    FEnableBlink = Value;
    // While the form is loading, the other properties may still be unread, so the timer is left to
    // Loaded.
    if (!ComponentState().Contains(csLoading)) UpdateTimer();
    // Blinking starts afresh from the off phase, whichever phase the last tick had reached.
    FBlinking = false;
    Invalidate();
}

void THTMLStaticText::SetAutoScroll(bool Value) {
    FAutoScroll = Value;
    if (!ComponentState().Contains(csLoading)) UpdateTimer();
    Invalidate();
}

// One timer runs while blinking, auto scroll or the mini scroll is on, and
// only while the window exists.
void THTMLStaticText::UpdateTimer() {
    const bool Wanted = FEnableBlink || FAutoScroll || FMiniScroll;
    // The test for a zero FTimerID keeps repeated calls from starting the timer again. With no
    // callback given, Windows sends WM_TIMER to the window every 100 ms, and WndProc hands it to
    // TimerTick.
    if (Wanted && FTimerID == 0 && HandleAllocated() && !ComponentState().Contains(csDesigning))
        FTimerID = winapi::SetTimer(Handle(), BlinkTimer, 100, nullptr);
    else if (!Wanted && FTimerID != 0) {
        if (HandleAllocated()) winapi::KillTimer(Handle(), FTimerID);
        FTimerID = 0;
    }
}

// Catches up on what the setters put off during loading, and empties a caption that may have been
// read with the other properties.
void THTMLStaticText::Loaded() {
    TCustomStaticText::Loaded();
    SetCaption(u"");
    UpdateTimer();
}

void THTMLStaticText::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomStaticText::Notification(AComponent, Operation);
    // A component that is being removed must not stay behind in these pointers, because painting
    // and the timer use them later.
    if (Operation != opRemove) return;
    if (AComponent == FImages) FImages = nullptr;
    if (AComponent == FContainer) FContainer = nullptr;
}

// The base call comes first because the timer needs a window handle. When a window is recreated,
// DestroyWnd has zeroed FTimerID, so UpdateTimer starts a new timer here.
void THTMLStaticText::CreateWnd() {
    TCustomStaticText::CreateWnd();
    const TCustomForm* Form = GetParentForm(this);
    // Without a parent form the control counts as scaled.
    FFormScaled = Form ? Form->Scaled() : true;
    FDPIScale = GetControlDPIScale(this);
    UpdateTimer();
}

void THTMLStaticText::DestroyWnd() {
    // The timer never outlives the window, whatever started it.
    if (FTimerID != 0) {
        // Must run before the base call, which destroys the window whose handle is needed here.
        winapi::KillTimer(Handle(), FTimerID);
        FTimerID = 0;
    }
    TCustomStaticText::DestroyWnd();
}

// Calls nest: Paint does nothing while the count is above zero, and the EndUpdate that brings it
// back to zero repaints once.
void THTMLStaticText::BeginUpdate() { ++FUpdateCount; }

void THTMLStaticText::EndUpdate() {
    // An EndUpdate without a BeginUpdate is ignored; otherwise the count would go below zero.
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0) Invalidate();
}

// Runs a full layout into a buffer that is thrown away, to refresh the stored text size and anchor
// count and to apply automatic sizing. PaintToCanvas then asks for a normal repaint, as it has no
// target.
void THTMLStaticText::Doit() {
    if (HandleAllocated()) PaintToCanvas(false, nullptr);
}

// Joins the lines with nothing between them: "ab" and "cd" read as "abcd". A line end in the list
// is therefore neither a space nor a break on screen.
String THTMLStaticText::GetDisplayText() {
    String Text;
    for (Integer I = 0; I < FHTMLText->Count(); ++I)
        Text += FHTMLText->Strings(I);
    return Text;
}

String THTMLStaticText::PlainText() { return StaticMarkupToPlainText(GetDisplayText()); }

// The marks are written into the stored markup itself, so they stay until UnHilightText takes the
// tags out. It works on the list's own text rather than GetDisplayText, which would merge the
// lines. The change also runs HTMLChanged and so drops the hovered and focused anchors.
void THTMLStaticText::HilightText(const String& HiText, bool DoCase) {
    FHTMLText->SetText(StaticHighlightInMarkup(FHTMLText->Text(), HiText, u"hi", DoCase));
}
void THTMLStaticText::UnHilightText() { FHTMLText->SetText(StaticRemoveMarkupTag(FHTMLText->Text(), u"hi")); }
// Works as HilightText does but with another tag, so that either kind of mark can be removed
// without touching the other.
void THTMLStaticText::MarkText(const String& HiText, bool DoCase) {
    FHTMLText->SetText(StaticHighlightInMarkup(FHTMLText->Text(), HiText, u"e", DoCase));
}
void THTMLStaticText::UnMarkText() { FHTMLText->SetText(StaticRemoveMarkupTag(FHTMLText->Text(), u"e")); }

// Ten pixels at a scale of 1, for example 15 at a scale of 1.5. Painting, layout and ScrollAt
// share it, so the drawn arrows and the places that react to them agree.
Integer THTMLStaticText::ArrowSize() const { return Integer(Round(10 * double(FDPIScale))); }

// The client area less the bevels and the single border.
TRect THTMLStaticText::TextArea() const {
    TRect R = ClientRect();
    // A negative amount shrinks all four sides. A client area of 150 by 20 with a bevel of 1 and a
    // single border of 2 leaves 144 by 14, starting at 3, 3.
    if (FBevelInner != bvNone || FBevelOuter != bvNone) winapi::InflateRect(R, -FBevelWidth, -FBevelWidth);
    if (FBorderStyle == bsSingle) winapi::InflateRect(R, -FBorderWidth, -FBorderWidth);
    return R;
}

void THTMLStaticText::Paint() {
    if (FUpdateCount > 0) return;
    PaintToCanvas(true, Canvas());
}

// Draws everything into a bitmap first, in the order frame, background, scroll arrows, text, and
// copies it out in one step. The text's measures are known only after drawing, so automatic sizing
// comes at the end. A null Target means the picture is dropped and a repaint requested.
void THTMLStaticText::PaintToCanvas(bool WithFrame, TCanvas* Target) {
    const TRect Client = ClientRect();
    if (Client.IsEmpty()) return;
    TBitmap Buffer;
    Buffer.SetSize(Client.Width(), Client.Height());
    TCanvas* C = Buffer.Canvas();
    C->Font()->Assign(Font());
    TRect R = Client;
    const bool Bevel = FBevelInner != bvNone || FBevelOuter != bvNone;
    if (WithFrame) {
        // BF_ADJUST moves Edge inside the line just drawn, so the loop nests FBevelWidth lines. R
        // then carries the smaller box on, which places the inner bevel within the outer one.
        auto BevelFrame = [&](TBevelCut Cut) {
            if (Cut == bvNone) return;
            TRect Edge = R;
            for (Integer I = 0; I < FBevelWidth; ++I) {
                winapi::DrawEdge(C->Handle(), Edge, Cut == bvLowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
                                 BF_RECT | BF_ADJUST);
            }
            R = Edge;
        };
        BevelFrame(FBevelOuter);
        BevelFrame(FBevelInner);
        C->Pen()->SetColor(Color());
        C->Brush()->SetColor(Color());
        if (FBorderStyle == bsSingle && FBorderWidth > 0) {
            C->Pen()->SetColor(clWindowFrame);
            C->Pen()->SetWidth(FBorderWidth);
            // With a clear brush the rectangle is an outline and leaves its inside alone. Brush
            // style and pen width are put back afterwards for later drawing.
            C->Brush()->SetStyle(bsClear);
            C->Rectangle(TextArea().Left - 1, TextArea().Top - 1, TextArea().Right + 1, TextArea().Bottom + 1);
            C->Brush()->SetStyle(bsSolid);
            C->Pen()->SetWidth(1);
        }
    }
    R = TextArea();
    if (!(FBorderStyle == bsSingle && FBorderWidth > 0)) {
        C->Brush()->SetColor(Color());
        // With a bevel only the inside is filled, since a fill of the whole client area would
        // paint over the edges drawn above.
        C->FillRect(Bevel ? R : Client);
    }
    const String Text = GetDisplayText();
    TRect Layout = R;
    if (FAutoSizing) {
        const TAlign A = Align();
        // The extra width lets lines run to their natural length, so that Result.Width can size
        // the control. Top or bottom docked controls keep the real width, as their parent sets it.
        if ((A == alNone || A == alLeft || A == alRight) && FAutoSizeType != asVertical) Layout.Right += 65535;
    }
    // Leaves the text all the height it needs for measuring; the clip below limits what shows.
    Layout.Bottom = 65535;
    TPoint Mouse{-1, -1};
    // Converting to client coordinates needs a window. Without one the point stays at -1, -1,
    // outside the text.
    if (HandleAllocated() && Application) Mouse = ScreenToClient(CursorOnScreen());

    TStaticMarkupDrawParams P;
    P.Canvas = C;
    P.Text = Text;
    P.Images = FImages;
    P.PictureContainer = FContainer;
    P.PictureCache = FImageCache.get();
    P.HitX = Mouse.X;
    P.HitY = Mouse.Y;
    // The mark shows only while the control has the focus. FFocusHyperLink itself is kept, so the
    // same anchor is marked when the focus returns.
    P.FocusAnchor = Focused() ? FFocusHyperLink : -1;
    P.HotAnchor = FHoverHyperLink;
    P.HoverOnly = FHover;
    P.BlinkOn = FBlinking;
    // Ellipsis and word wrap exclude each other. LayoutParams sets the same value, as a different
    // one would put the anchors elsewhere for hit tests than on screen.
    P.WordWrap = !FEllipsis;
    P.AnchorColor = FURLColor;
    P.HoverBackColor = FHoverColor;
    P.HoverTextColor = FHoverFontColor;
    P.ShadowColor = FShadowColor;
    P.ShadowOffset = FShadowOffset;
    P.LineSpacing = FLineSpacing;
    P.FormScaled = FFormScaled;
    P.Scale = FDPIScale;
    if (FMiniScroll) {
        // Raising the top by the offset scrolls the text up, and the narrower right side keeps it
        // clear of the arrow column.
        Layout.Top -= FVOffset;
        Layout.Right -= ArrowSize();
        FUpScroll = FDownScroll = false;
        // Measured on a copy, so that P itself stays a drawing request. The height is needed
        // before the text is drawn, to decide whether the down arrow shows.
        TStaticMarkupDrawParams M = P;
        M.Rect = Layout;
        M.MeasureOnly = true;
        TStaticMarkupDrawResult Measured;
        DrawStaticTextMarkup(M, Measured);
        const Integer S = ArrowSize();
        // With a control 20 high and an offset of 8, the arrow shows when the text is at least 28
        // high. CanScrollDown uses the same test, and the two must stay alike.
        if (Measured.Height >= Height() + FVOffset) {
            TRect Arrow{R.Right - S, R.Bottom - S, R.Right, R.Bottom};
            winapi::DrawFrameControl(C->Handle(), Arrow, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_FLAT);
            FDownScroll = true;
        }
        if (FVOffset > 0) {
            TRect Arrow{R.Right - S, R.Top, R.Right, R.Top + S};
            winapi::DrawFrameControl(C->Handle(), Arrow, DFC_SCROLL, DFCS_SCROLLUP | DFCS_FLAT);
            FUpScroll = true;
        }
    }
    if (FVAlignment != tvaTop) {
        TStaticMarkupDrawParams M = P;
        M.Rect = Layout;
        M.MeasureOnly = true;
        TStaticMarkupDrawResult Measured;
        DrawStaticTextMarkup(M, Measured);
        // Only the top moves. The bottom stays far down, so the aligned text is not cut short by
        // the layout.
        Layout.Top = AlignedTop(R, Measured.Height);
    }
    // Scrolled or overlong text is laid out beyond the text area; the clip keeps it off the bevel
    // and border. It is released before the resizing below.
    TCanvasClip Clip(C, R);
    TStaticMarkupDrawResult Result;
    P.Rect = Layout;
    if (Enabled()) {
        DrawStaticTextMarkup(P, Result);
    } else {
        // Embossed: a white copy one pixel down and right, the grey text on it.
        TStaticMarkupDrawParams E = P;
        // The changes go into a copy of the parameters. Image list and hover colours are taken
        // out, so a disabled text shows no hover effect.
        E.Images = nullptr;
        E.HoverBackColor = E.HoverTextColor = clNone;
        E.Rect = {Layout.Left + 1, Layout.Top + 1, Layout.Right + 1, Layout.Bottom + 1};
        E.AnchorColor = clWhite;
        C->Font()->SetColor(clWhite);
        DrawStaticTextMarkup(E, Result);
        // The second pass uses the unshifted layout and overwrites Result, so the measures stored
        // below belong to the text in its real place.
        E.Rect = Layout;
        E.AnchorColor = clGray;
        C->Font()->SetColor(clGray);
        DrawStaticTextMarkup(E, Result);
    }
    FHTMLHeight = Result.Height + 2;
    FHTMLWidth = Result.Width;
    FNumHyperLinks = Result.AnchorCount;
    Clip.Release();
    bool Resized = false;
    if (FAutoSizing) {
        const TAlign A = Align();
        // The height is touched only where the docking leaves it free. A text 34 high gives a
        // control 40 high; once it is 40, the comparison fails and the repaint that follows does
        // not resize again.
        if ((A == alNone || A == alTop || A == alBottom) && FAutoSizeType != asHorizontal &&
            Height() != Result.Height + 6) {
            SetHeight(Result.Height + 6);
            Resized = true;
        }
        // The same for the width, which is free when the control is undocked or docked left or
        // right.
        if ((A == alNone || A == alLeft || A == alRight) && FAutoSizeType != asVertical &&
            Width() != Result.Width + 6) {
            SetWidth(Result.Width + 6);
            Resized = true;
        }
    }
    if (Target)
        Target->Draw(0, 0, &Buffer);
    else if (HandleAllocated())
        Invalidate();
    // Fired last and once, even if both sides changed, so the handler sees the final width and
    // height.
    if (Resized && OnNewSize) OnNewSize(this, Width(), Height());
}

// The top of a text of this height aligned in the text area; a text taller
// than the area starts at its top.
Integer THTMLStaticText::AlignedTop(const TRect& Area, Integer TextHeight) const {
    if (FVAlignment == tvaTop || TextHeight >= Area.Height()) return Area.Top;
    // For an area from 2 to 102 and a text 40 high, centred gives 2 + 60 / 2 = 32 and bottom gives
    // 102 - 40 = 62.
    return FVAlignment == tvaCenter ? Area.Top + (Area.Height() - TextHeight) / 2 : Area.Bottom - TextHeight;
}

// Repeats the layout of PaintToCanvas for measuring and hit tests, so a change to one has to be
// made in the other, or clicks miss the anchors on screen. It fills P and returns the rectangle,
// which the caller stores in P.Rect. P keeps a pointer to the Measure canvas, so the caller's
// bitmap has to live until the renderer has run.
TRect THTMLStaticText::LayoutParams(TCanvas* Measure, TStaticMarkupDrawParams& P) {
    TRect R = ClientRect();
    if (FMiniScroll) {
        R.Top -= FVOffset;
        R.Right -= ArrowSize();
    }
    if (FBevelInner != bvNone || FBevelOuter != bvNone) winapi::InflateRect(R, -FBevelWidth, -FBevelWidth);
    if (FBorderStyle == bsSingle) winapi::InflateRect(R, -FBorderWidth, -FBorderWidth);
    // Kept before the rectangle is made wider and deeper, because alignment depends on the height
    // that is really visible.
    const TRect Area = R;
    if (FAutoSizing) {
        const TAlign A = Align();
        if ((A == alNone || A == alLeft || A == alRight) && FAutoSizeType != asVertical) R.Right += 65535;
    }
    Measure->Font()->Assign(Font());
    P.Canvas = Measure;
    P.Text = GetDisplayText();
    P.Images = FImages;
    P.PictureContainer = FContainer;
    P.PictureCache = FImageCache.get();
    P.WordWrap = !FEllipsis;
    P.LineSpacing = FLineSpacing;
    P.FormScaled = FFormScaled;
    P.Scale = FDPIScale;
    R.Bottom = std::max(R.Bottom, R.Top + 65535);
    if (FVAlignment != tvaTop) {
        TStaticMarkupDrawParams M = P;
        M.Rect = R;
        M.MeasureOnly = true;
        TStaticMarkupDrawResult Measured;
        DrawStaticTextMarkup(M, Measured);
        R.Top = AlignedTop(Area, Measured.Height);
    }
    return R;
}

// Returns the anchor under the point, or an empty string with a rectangle of -1s. It also moves
// FHoverHyperLink to that anchor or to -1, so a caller that needs the old value must save it
// first.
String THTMLStaticText::GetAnchorAt(Integer X, Integer Y, TRect& AnchorRect) {
    AnchorRect = {-1, -1, -1, -1};
    TBitmap Measure;
    // Nothing is drawn here; a single pixel is enough to get a canvas on which the font can be
    // measured.
    Measure.SetSize(1, 1);
    TStaticMarkupDrawParams P;
    P.Rect = LayoutParams(Measure.Canvas(), P);
    P.HitTestOnly = true;
    P.HitX = X;
    P.HitY = Y;
    TStaticMarkupDrawResult Result;
    if (DrawStaticTextMarkup(P, Result) && !Result.Anchor.empty()) {
        FHoverHyperLink = Result.HitAnchor;
        AnchorRect = Result.HitAnchorRect;
        return Result.Anchor;
    }
    FHoverHyperLink = -1;
    return String();
}

// Lays out the current text afresh, without waiting for a paint, and yields its height, its anchor
// count and the target of the focused anchor.
TStaticMarkupDrawResult THTMLStaticText::MeasureAnchors() {
    TBitmap Measure;
    Measure.SetSize(1, 1);
    TStaticMarkupDrawParams P;
    P.Rect = LayoutParams(Measure.Canvas(), P);
    P.MeasureOnly = true;
    P.FocusAnchor = FFocusHyperLink;
    TStaticMarkupDrawResult Result;
    DrawStaticTextMarkup(P, Result);
    return Result;
}

bool THTMLStaticText::CanScrollDown() {
    return FMiniScroll && MeasureAnchors().Height >= Height() + FVOffset;
}

void THTMLStaticText::ScrollAt(Integer X, Integer Y) {
    const TRect R = TextArea();
    const Integer S = ArrowSize();
    // The arrows fill the last S pixels on the right. With a right edge of 150 and S of 10, X has
    // to be above 140 to count.
    if (X <= R.Right - S) return;
    if (Y < R.Top + S && CanScrollUp()) ScrollBy(-ScrollStep);
    if (Y > R.Bottom - S && CanScrollDown()) ScrollBy(ScrollStep);
}

String THTMLStaticText::FocusAnchor() {
    return MeasureAnchors().FocusAnchorHref;
}

// Only text containing "://" or "mailto:" goes to the shell. An anchor such as "item5" is an
// internal name that reaches the program through the events alone.
void THTMLStaticText::OpenAnchor(const String& Anchor) {
    if (Anchor.find(u"://") != String::npos || Anchor.find(u"mailto:") != String::npos) os::ShellOpen(Anchor);
}

void THTMLStaticText::DoScrollChanged() {
    if (OnScrollChanged) OnScrollChanged(this);
}
void THTMLStaticText::DoAnchorClick(const String& Anchor) {
    if (OnAnchorClick) OnAnchorClick(this, Anchor);
}
void THTMLStaticText::DoAnchorRightClick(const String& Anchor) {
    if (OnAnchorRightClick) OnAnchorRightClick(this, Anchor);
}

// Goes through SetVOffset, so its limits hold here too. OnScrollChanged fires after each call,
// even if the offset stayed where it was.
void THTMLStaticText::ScrollBy(Integer Delta) {
    SetVOffset(FVOffset + Delta);
    DoScrollChanged();
}

void THTMLStaticText::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TCustomStaticText::MouseDown(Button, Shift, X, Y);
    // Read by TimerTick, which goes on scrolling while the button is held on an arrow.
    FMouseDown = true;
    // A press on an arrow scrolls as far as the text reaches now, also when
    // presses come faster than the screen repaints.
    if (FMiniScroll) ScrollAt(X, Y);
    TRect Box;
    // Comes after the scrolling, so the hit test uses the offset the press has just set.
    const String Anchor = GetAnchorAt(X, Y, Box);
    if (Anchor.empty()) return;
    if (Button == mbLeft) {
        // The handler runs before the link is opened.
        DoAnchorClick(Anchor);
        OpenAnchor(Anchor);
    } else if (Button == mbRight) {
        DoAnchorRightClick(Anchor);
    }
}

void THTMLStaticText::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    TRect Box;
    // Has to be read before GetAnchorAt, which overwrites FHoverHyperLink.
    const Integer OldHover = FHoverHyperLink;
    const String Anchor = GetAnchorAt(X, Y, Box);
    // The mouse on an anchor takes over from the keys: the keyboard's anchor
    // loses its focus mark on the screen too, as Return now reports none.
    const auto DropKeyboardAnchor = [this] {
        if (FFocusHyperLink < 0) return;
        FFocusHyperLink = -1;
        Invalidate();
    };
    if (!Anchor.empty()) {
        DropKeyboardAnchor();
        // Two anchors can share one target, so the rectangle and the index are compared as well as
        // the text.
        if (FHover && (Anchor != FAnchor || Box != FCurrHoverRect || FHoverHyperLink != OldHover))
            Invalidate();
        // The hand cursor doubles as the record that the mouse is on an anchor. OnAnchorEnter
        // therefore fires on arrival and on a change of target, not on each move within the same
        // anchor.
        if (Cursor() == crDefault || Anchor != FAnchor) {
            FAnchor = Anchor;
            SetCursor(crHandPoint);
            if (OnAnchorEnter) OnAnchorEnter(this, Anchor);
            FOldHoverHyperlink = FHoverHyperLink;
            FCurrHoverRect = Box;
        }
    } else if (Cursor() == crHandPoint) {
        SetCursor(crDefault);
        DropKeyboardAnchor();
        FAnchor.clear();
        if (FHover) Invalidate();
        FHoverHyperLink = -1;
        if (OnAnchorExit) OnAnchorExit(this, String());
    }
    TCustomStaticText::MouseMove(Shift, X, Y);
}

void THTMLStaticText::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TCustomStaticText::MouseUp(Button, Shift, X, Y);
    FMouseDown = false;
}

void THTMLStaticText::KeyDown(Word& Key, TShiftState Shift) {
    // The keys act on the anchors of the text as it reads now, not as the
    // last paint saw it: keys typed faster than the screen repaints (an
    // arrow and Return at once) still report the anchor the arrow chose.
    const bool AnchorKey = Key == winapi::VK_LEFT || Key == winapi::VK_UP || Key == winapi::VK_RIGHT ||
                           Key == winapi::VK_DOWN || Key == winapi::VK_RETURN || Key == winapi::VK_SPACE;
    if (AnchorKey) {
        const TStaticMarkupDrawResult Anchors = MeasureAnchors();
        FNumHyperLinks = Anchors.AnchorCount;
        if (FNumHyperLinks > 0) {
            switch (Key) {
            case winapi::VK_LEFT:
            case winapi::VK_UP:
                // Wraps round at the start: with three anchors, Left from 0, or from -1 when none
                // is chosen, goes to 2.
                FFocusHyperLink = FFocusHyperLink <= 0 ? FNumHyperLinks - 1 : FFocusHyperLink - 1;
                Invalidate();
                // A zero key marks the press as used, and the return keeps it from the base class.
                Key = 0;
                return;
            case winapi::VK_RIGHT:
            case winapi::VK_DOWN:
                // Wraps round at the end: with three anchors, Right from 2 goes to 0, and from -1
                // it also starts at 0.
                FFocusHyperLink = FFocusHyperLink >= FNumHyperLinks - 1 ? 0 : FFocusHyperLink + 1;
                Invalidate();
                Key = 0;
                return;
            // Only Return and Space get here, as AnchorKey lets in no keys but these and the
            // arrows. A text without anchors leaves all six keys to the base class.
            default:
                if (OnAnchorKeypress) OnAnchorKeypress(this, Anchors.FocusAnchorHref);
                OpenAnchor(Anchors.FocusAnchorHref);
                return;
            }
        }
    }
    TCustomStaticText::KeyDown(Key, Shift);
}

void THTMLStaticText::TimerTick() {
    // A WM_TIMER message already queued can still arrive after the timer was stopped.
    if (!FEnableBlink && !FAutoScroll && !FMiniScroll) return;
    ++FTimerCount;
    if (FImageCache->Animate() || (FContainer && FContainer->Items()->Animate())) Invalidate();
    // With auto scroll on, resting the mouse on an arrow is enough; otherwise the button has to be
    // down. The cursor is asked for anew, because a mouse that rests sends no moves.
    if (FMiniScroll && (FAutoScroll || FMouseDown) && HandleAllocated()) {
        const TPoint At = ScreenToClient(CursorOnScreen());
        if (At.X < TextArea().Right && At.Y >= 0 && At.Y < Height()) ScrollAt(At.X, At.Y);
    }
    // Every fifth tick of 100 ms flips the phase, about twice a second. Upper case finds the tag
    // however it was typed, and a text without it is not repainted for blinking.
    if (FTimerCount % 5 == 0 && UpperCase(GetDisplayText()).find(u"<BLINK") != String::npos) {
        FBlinking = !FBlinking;
        Invalidate();
    }
}

void THTMLStaticText::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case winapi::WM_TIMER:
        if (Message.WParam == BlinkTimer) {
            TimerTick();
            return;
        }
        break;
    case winapi::WM_ERASEBKGND:
        // Tells Windows the background is done. The paint covers the control from its buffer, and
        // erasing first would make it flicker.
        Message.Result = 1;
        return;
    case winapi::WM_GETDLGCODE:
        // The arrows move the focus between the anchors, not to the next control.
        TCustomStaticText::WndProc(Message);
        // Added after the base call, so that the flags it returned are kept.
        Message.Result |= winapi::DLGC_WANTARROWS;
        return;
    case winapi::WM_SETFOCUS:
        // The first anchor is chosen when none was; a choice made earlier is kept.
        if (FFocusHyperLink < 0) FFocusHyperLink = 0;
        Invalidate();
        break;
    case winapi::WM_KILLFOCUS:
        Invalidate();
        break;
    case CM_MOUSELEAVE:
        // Leaving the control brings no further MouseMove, so the hovered anchor is cleared here.
        if (FHoverHyperLink >= 0) {
            FHoverHyperLink = -1;
            if (FHover) Invalidate();
        }
        TCustomStaticText::WndProc(Message);
        // The base class goes first. A nonzero LParam is how VCL passes on a child control's
        // message, and the event is meant for this control alone.
        if (Message.LParam == 0 && OnMouseLeave) OnMouseLeave(this);
        return;
    case CM_MOUSEENTER:
        TCustomStaticText::WndProc(Message);
        if (Message.LParam == 0 && OnMouseEnter) OnMouseEnter(this);
        return;
    case CM_ENABLEDCHANGED:
        // The disabled look is drawn differently, so the text has to be painted again.
        Invalidate();
        break;
    default:
        break;
    }
    TCustomStaticText::WndProc(Message);
}

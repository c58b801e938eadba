// The inline objects of the cell markup renderer: pictures, form controls,
// emoji and system icons, and the pictures of BODY.

#include "MarkupLayout.h"
#include "graphics/CanvasClip.h"
#include "graphics/DeviceContext.h"
#include "graphics/GdiControls.h"
#include "graphics/GdiText.h"
#include "graphics/ImageList.h"
#include "graphics/Picture.h"
#include "gridbase/MarkupControls.h"
#include "gridbase/MarkupEntities.h"
#include "kel/PictureContainer.h"
#include "os/FileIcons.h"
#include "rtl/Convert.h"
#include "rtl/Exception.h"
#include "rtl/MathUtils.h"

#include <algorithm>
#include <map>
#include <memory>

namespace detail::cellmarkup {

namespace {

String UpperAscii(String AText) {
    for (Char& Ch : AText)
        if (Ch >= u'a' && Ch <= u'z') Ch = Char(Ch - u'a' + u'A');
    return AText;
}

// Rounds a scaled size to whole pixels, so 16 at a scale of 1.25 becomes 20.
Integer Scaled(double AValue, double AScale) { return Integer(Round(AValue * AScale)); }

// The page drawn for a file whose type the icon theme has no icon for: a
// page with a folded corner.
void DrawFileIcon(TCanvas* ACanvas, const TRect& ABox) {
    // The fold is a quarter of the width but at least 2 pixels, so a 16-pixel box folds by 4 and a
    // 32-pixel box by 8.
    const Integer Fold = std::max(ABox.Width() / 4, 2);
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Brush()->SetColor(clWhite);
    ACanvas->Pen()->SetColor(clGray);
    ACanvas->Polygon({{ABox.Left + 1, ABox.Top},
                      {ABox.Right - 1 - Fold, ABox.Top},
                      {ABox.Right - 2, ABox.Top + Fold},
                      {ABox.Right - 2, ABox.Bottom - 1},
                      {ABox.Left + 1, ABox.Bottom - 1}});
}

// The desktop's icon of a file or folder at ASize pixels, read once per icon
// file; null when the theme has none or its file cannot be read.
TGraphic* SystemIcon(const String& APath, Integer ASize) {
    // The icon file's name is the key of the cache, so two paths that lead to the same icon file
    // share one loaded picture.
    const String File = os::FileIconFile(APath, ASize);
    if (File.empty()) return nullptr;
    static std::map<String, std::unique_ptr<TPicture>> Icons;
    std::unique_ptr<TPicture>& Icon = Icons[File];
    // A failed load keeps its entry, with no graphic in it, so a damaged file is not read again on
    // every paint.
    if (!Icon) {
        Icon = std::make_unique<TPicture>();
        try {
            Icon->LoadFromFile(File);
        } catch (const Exception&) {
            // A damaged icon file: the drawn page stands in for it.
            Icon->SetGraphic(nullptr);
        }
    }
    // The graphic belongs to the static map, so callers must not free it.
    TGraphic* Graphic = Icon->Graphic();
    return Graphic && !Graphic->Empty() ? Graphic : nullptr;
}

} // namespace

// A null graphic or an empty box draws nothing, so callers need not test for either.
void TMarkupLayout::DrawGraphic(TGraphic* AGraphic, const TRect& ABox) {
    if (!AGraphic || ABox.IsEmpty()) return;
    C->StretchDraw(ABox, AGraphic);
}

// A source holding "://" is looked up in the picture cache, and only when AUseCache is set; a
// source without any colon is asked of the picture container. Null means nothing was found, but an
// address whose load failed comes back as an empty picture, so callers must test Empty() as well.
TGraphic* TMarkupLayout::FindPicture(const String& ASource, bool AUseCache) {
    if (ASource.empty()) return nullptr;
    if (ASource.find(u"://") != String::npos) {
        if (!AUseCache || !P.PictureCache) return nullptr;
        // An entry found is returned as it is, empty or not, without loading it again.
        if (THTMLPicture* Found = P.PictureCache->FindPicture(ASource)) return Found;
        THTMLPicture* Added = P.PictureCache->AddPicture();
        Added->SetID(ASource);
        // Picture reads the width and height as soon as this method returns, so the load is not
        // left to run asynchronously.
        Added->SetAsynch(false);
        try {
            Added->LoadFromURL(ASource);
        } catch (const Exception&) {
            // Data no picture class reads leaves the picture empty: it is
            // shown as missing, and the paint goes on.
            Added->Assign(nullptr);
        }
        return Added;
    }
    // A source that still holds a colon here is not an address and is not taken for a name in the
    // container.
    if (ASource.find(u':') != String::npos || !P.PictureContainer) return nullptr;
    return P.PictureContainer->FindPicture(ASource);
}

void TMarkupLayout::DrawBodyPictures(const String& AAttributes, const String& AUpper) {
    // In the static text FindPicture gets each source in the case it was written in; in the other
    // dialect it gets it in capitals.
    const String& Values = Static() ? AAttributes : AUpper;
    auto Source = [&](std::u16string_view AName) -> TGraphic* {
        const auto Value = MarkupAttributeValue(Values, AName);
        if (!Value) return nullptr;
        TGraphic* Graphic = FindPicture(*Value, true);
        // A width or height of zero must be refused here: the tiling loops below step by these
        // values and would never end.
        return Graphic && !Graphic->Empty() && Graphic->Width() > 0 && Graphic->Height() > 0 ? Graphic : nullptr;
    };
    if (TGraphic* Tile = Source(u"BACKGROUND")) {
        // The last tiles run past the edges and are cut by the clip. Tiles 30 pixels wide in a
        // rectangle 100 wide take four columns, and the one starting at 90 loses 20 pixels.
        TCanvasClip Clip(C, P.Rect);
        for (Integer Y = P.Rect.Top; Y < P.Rect.Bottom; Y += Tile->Height())
            for (Integer X = P.Rect.Left; X < P.Rect.Right; X += Tile->Width())
                C->Draw(X, Y, Tile);
    }
    if (!Static()) return;
    // The corners come after the tiles so that they lie on top of them.
    if (TGraphic* Corner = Source(u"BGTOPLEFT")) C->Draw(P.Rect.Left, P.Rect.Top, Corner);
    if (TGraphic* Corner = Source(u"BGTOPRIGHT")) C->Draw(P.Rect.Right - Corner->Width(), P.Rect.Top, Corner);
}

// Turns the tag into a room (RoomW by RoomH) and a Paint function, which the drawing pass calls
// and the measuring pass only makes space for. False is returned only when measuring, when the
// picture has to move to the next line; LayoutLine then leaves the tag unread and meets it again
// there.
bool TMarkupLayout::Picture(const String& ATag, TMarkupLine& L) {
    // Run winds S back before the drawing pass, so a picture gets the same number in both passes.
    // FPictureHit relies on this.
    ++S.PictureCount;
    const String Raw = MarkupAttributeText(ATag);
    const String Upper = UpperAscii(Raw);
    // The static text keeps the case of its sources.
    const String& Sources = Static() ? Raw : Upper;
    String Src = MarkupAttributeValue(Sources, u"SRC").value_or(u"");
    // The measuring pass sets FPictureHit for a picture inside an anchor under the pointer, so the
    // drawing pass of that line takes the ALT picture instead.
    if (const auto Alt = MarkupAttributeValue(Sources, u"ALT"); Alt && S.PictureCount == FPictureHit) Src = *Alt;
    // Addresses and the paths of system icons keep their case: they name
    // files on a file system that tells cases apart.
    const auto Named = MarkupPictureSource(Src);
    if (Src.find(u"://") != String::npos ||
        (Named && (Named->Kind == TMarkupPictureKind::SmallSystemIcon ||
                   Named->Kind == TMarkupPictureKind::LargeSystemIcon))) {
        const auto RawSrc = MarkupAttributeValue(Raw, u"SRC");
        const auto RawAlt = MarkupAttributeValue(Raw, u"ALT");
        // The choice between ALT and SRC is made again, this time from the attributes as they were
        // written.
        Src = RawAlt && S.PictureCount == FPictureHit ? *RawAlt : RawSrc.value_or(Src);
    }
    const auto WidthValue = MarkupAttributeValue(Upper, u"WIDTH");
    const auto HeightValue = MarkupAttributeValue(Upper, u"HEIGHT");
    const double Scale = P.ControlScale;
    const Integer GivenW = WidthValue ? Scaled(MarkupNumber(*WidthValue), Scale) : 0;
    const Integer GivenH = HeightValue ? Scaled(MarkupNumber(*HeightValue), Scale) : 0;

    // A source that leads to no picture leaves the room at 0 by 0 and Paint empty: nothing is
    // painted, and only the gap added further down is taken.
    Integer RoomW = 0, RoomH = 0;
    std::function<void(const TRect&)> Paint;
    const auto Source = MarkupPictureSource(Src);
    if (Source && Source->Kind == TMarkupPictureKind::ImageList) {
        // A name that is not a number becomes -1 and fails the range test below.
        const Integer Index = StrToIntDef(Source->Name, -1);
        if (P.Images && Index >= 0 && Index < P.Images->Count()) {
            RoomW = P.Images->Width();
            RoomH = P.Images->Height();
            if (P.StretchImages) {
                RoomW = Scaled(RoomW, P.ImageScale);
                RoomH = Scaled(RoomH, P.ImageScale);
            }
            // Paint runs before this method returns, so it can hold plain pointers.
            TCustomImageList* Images = P.Images;
            const bool Stretch = P.StretchImages;
            Paint = [this, Images, Index, Stretch](const TRect& Box) {
                if (!Stretch) {
                    Images->Draw(C, Box.Left, Box.Top, Index);
                    return;
                }
                // Stretching goes through a bitmap of the list's own size. It is filled first with
                // the background the canvas had on entry, or white when that is unknown, and this
                // shows wherever the image leaves it uncovered.
                TBitmap Copy;
                Copy.SetSize(Images->Width(), Images->Height());
                Copy.Canvas()->Brush()->SetColor(FEntryBackground == clNone ? clWhite : FEntryBackground);
                Copy.Canvas()->FillRect({0, 0, Images->Width(), Images->Height()});
                Images->Draw(Copy.Canvas(), 0, 0, Index);
                C->StretchDraw(Box, &Copy);
            };
        }
    } else if (Source && (Source->Kind == TMarkupPictureKind::SmallSystemIcon ||
                          Source->Kind == TMarkupPictureKind::LargeSystemIcon)) {
        const Integer IconSize = Source->Kind == TMarkupPictureKind::SmallSystemIcon ? 16 : 32;
        // Only the box grows with the scale: at an ImageScale of 1.5 a small icon is still asked
        // for at 16 pixels and then stretched to 24.
        RoomW = RoomH = P.StretchImages ? Scaled(IconSize, P.ImageScale) : IconSize;
        Paint = [this, Path = Source->Name, IconSize](const TRect& Box) {
            if (TGraphic* Icon = SystemIcon(Path, IconSize)) {
                DrawGraphic(Icon, Box);
            } else {
                DrawFileIcon(C, Box);
            }
        };
    } else if (Source) {
        TGraphic* Graphic = FindPicture(Source->Name, Source->Kind == TMarkupPictureKind::Cache);
        if (Graphic && !Graphic->Empty() && Graphic->Width() > 0 && Graphic->Height() > 0) {
            const Integer PW = Graphic->Width(), PH = Graphic->Height();
            if (WidthValue && HeightValue) {
                RoomW = GivenW;
                RoomH = GivenH;
            } else if (WidthValue) {
                // With one side given, the other follows from the picture's proportions: a picture
                // of 200 by 100 with a WIDTH of 50, at a scale of 1, takes 50 by 25.
                RoomW = GivenW;
                RoomH = Integer(Round(double(PH) * GivenW / PW));
            } else if (HeightValue) {
                RoomH = GivenH;
                RoomW = Integer(Round(double(PW) * GivenH / PH));
            } else {
                RoomW = Scaled(PW, Scale);
                RoomH = Scaled(PH, Scale);
            }
            Paint = [this, Graphic](const TRect& Box) { DrawGraphic(Graphic, Box); };
        }
    }

    const Integer Available = L.Right - L.Left;
    if (!L.Drawing) {
        // The picture moves on only when something already stands on this line and the picture is
        // narrower than a whole line. With 200 pixels available and 150 taken, one of 80 moves,
        // while one of 300 stays and runs over, since no later line would hold it either.
        if (L.Width + RoomW > Available && RoomW < Available && L.Placed) {
            // The tag is met again on the next line and must get the same number there.
            --S.PictureCount;
            L.Full = true;
            return false;
        }
        // A picture inside an anchor is hit over its room.
        const Integer HX = P.HitX - L.Left;
        if (!P.MeasureOnly && S.AnchorOpen && HX >= L.Width && HX < L.Width + RoomW && P.HitY >= L.Top &&
            P.HitY < L.Top + RoomH) {
            R.Hit = true;
            R.Anchor = S.Href;
            R.AnchorTitle = S.Title;
            FPictureHit = S.PictureCount;
        }
    } else if (L.Paint && Paint && RoomW > 0 && RoomH > 0) {
        Paint(Bounds(L.X, L.Top, RoomW, RoomH));
    }
    // Two pixels of space follow the picture, in both passes alike, so that what comes after it is
    // drawn where it was measured.
    L.Width += RoomW + 2;
    L.X += RoomW + 2;
    L.Placed = true;
    // The drawing pass got the line's height and picture offset from the measuring pass, so it
    // must not work them out again.
    if (L.Drawing) return true;
    L.Height = std::max(L.Height, RoomH);
    // Where the line's text stands beside the picture.
    const bool Top = Upper.find(u"\"TOP") != String::npos;
    // The value is matched with its opening quote but without the name of its attribute.
    const bool Middle = Upper.find(u"\"MIDDLE") != String::npos;
    const auto Float = MarkupAttributeValue(Upper, u"FLOAT");
    if (Top || (Float && (*Float == u"LEFT" || *Float == u"RIGHT")))
        L.PictureOffset = std::max(L.Height - L.GH, 0);
    else if (Middle)
        L.PictureOffset = std::max((L.Height - L.GH) / 2, 0);
    // WRAP makes the line only as high as its text, so the picture hangs down beside or below the
    // lines that follow.
    if (Upper.find(u"WRAP") != String::npos) {
        L.Height = L.GH;
        L.PictureOffset = 0;
    }
    // Run narrows the following lines by FFloatLeft or FFloatRight until their top reaches the
    // lower edge of the picture.
    if (Float && (*Float == u"LEFT" || *Float == u"RIGHT") && RoomW > 0) {
        FFloatTop = L.Top;
        FFloatHeight = RoomH;
        if (*Float == u"LEFT") {
            FFloatLeft = RoomW + 2;
        } else {
            FFloatRight = RoomW + 2;
            // A picture at the right ends its line, though its tag counts as read; after one at
            // the left the line goes on.
            L.Full = true;
        }
        // The following lines run beside the picture.
        L.Height = L.GH;
        L.PictureOffset = 0;
    }
    return true;
}

// Works in two passes like Picture: measuring reserves HitW by HitH or sends the control to the
// next line, and drawing tests the pointer against that box and paints from the line's bottom
// upwards.
bool TMarkupLayout::Control(const String& ATag, TMarkupLine& L) {
    const TMarkupControl Ctl = ParseControlTag(MarkupAttributeText(ATag));
    const double Scale = P.ControlScale;
    const auto HeightValue = MarkupStrictNumber(Ctl.Height);
    // A height that is missing or not a plain number counts as 25 before scaling.
    const Integer G = Scaled(HeightValue ? *HeightValue : 25, Scale);
    // Without a width the tag is read but takes no room, paints nothing and cannot be hit.
    if (Ctl.Width.empty()) return true;
    const Integer Width = Scaled(MarkupNumber(Ctl.Width), Scale);
    const bool Check = Ctl.Type == u"CHECK" || Ctl.Type == u"RADIO";
    Integer HitW = MarkupStrictNumber(Ctl.Width) ? Width : 0;
    Integer HitH = L.GH + 10;
    if (Ctl.Type == u"BUTTON" || Ctl.Type == u"COMBO") HitH = Scaled(25, Scale);
    if (Check) {
        HitH = Scaled(16, Scale);
        // The width of a check box or radio button also grows with ImageScale, which Run keeps at
        // 1 or more, so it is at least as wide as it is high.
        HitW = Scaled(16 * Scale, P.ImageScale);
    }
    // At a scale of 1 a HEIGHT of 50 gives 48, while the default 25 gives 23, or 16 for a check
    // box or radio button.
    const Integer LineHeight = G > 25 * Scale ? G - 2 : Scaled(Check ? 16 : 23, Scale);
    if (!L.Drawing) {
        if (L.Width + HitW > L.Right - L.Left && HitW < L.Right - L.Left && L.Placed) {
            L.Full = true;
            return false;
        }
        // The largest wins: an EDIT at a scale of 1 in a font 16 pixels high asks for 23 and 26,
        // so the line is at least 26 high.
        L.Height = std::max({L.Height, LineHeight, HitH});
        L.Width += HitW;
        L.X += HitW;
        L.Placed = true;
        return true;
    }
    const TRect Box{L.Left + L.Width, L.Top, L.Left + L.Width + HitW, L.Top + HitH};
    const bool Hot = P.HitX >= Box.Left && P.HitX < Box.Right && P.HitY >= Box.Top && P.HitY < Box.Bottom;
    // In a hit test the caller can put a control's ID in R.ControlID to get its rectangle and
    // value without pointing at it; Run keeps the ID in that mode only. The anchor text "ctrl"
    // tells a control from a link.
    if (Hot || (P.HitTestOnly && !R.ControlID.empty() && R.ControlID == Ctl.ID)) {
        R.Hit = true;
        R.Anchor = u"ctrl";
        R.ControlRect = Box;
        R.ControlValue = Ctl.Value;
        R.ControlID = Ctl.ID;
        R.ControlType = Ctl.Type;
    }
    if (L.Paint) {
        // The space kept below the line for subscripts is left out, so controls stand on the same
        // bottom as plain text.
        const Integer B = L.Bottom - L.KnownSubDrop, H = L.Height, X = L.X;
        const Integer S16 = Scaled(16, Scale), S14 = Scaled(14, Scale), S18 = Scaled(18, Scale);
        C->Pen()->SetColor(clGray);
        C->Pen()->SetWidth(1);
        const Cardinal Text = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
        const bool Checked = UpperAscii(Ctl.Value) == u"TRUE";
        if (Ctl.Type == u"EDIT" || Ctl.Type == u"PASSWORD" || Ctl.Type == u"MASK") {
            C->Brush()->SetStyle(bsSolid);
            C->Brush()->SetColor(clWhite);
            C->Rectangle(X, B - H + 4, X + Width, B + 2);
            TRect Inner{X + 2, B - H + 4, X + Width, B};
            SelectFont();
            winapi::DrawText(C->Handle(), Ctl.Type == u"PASSWORD" ? PasswordMask(Ctl.Value) : Ctl.Value, Inner,
                             Text);
        } else if (Ctl.Type == u"COMBO") {
            C->Brush()->SetStyle(bsSolid);
            C->Brush()->SetColor(clWhite);
            C->Rectangle(X, B - H + 4, X + Width, B + 1);
            // The text stops short of the drop-down button, which takes the last 18 scaled pixels.
            TRect Inner{X + 4, B - H + 4, X + Width - S18, B};
            SelectFont();
            winapi::DrawText(C->Handle(), Ctl.Value, Inner, Text);
            TRect Button{X + Width - S18, B - H + 5, X + Width - 1, B + 1};
            winapi::DrawFrameControl(C->Handle(), Button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
        } else if (Ctl.Type == u"CHECK") {
            TRect Frame{X + 2, B - S16 + 1, X + S16 - 1, B};
            winapi::DrawFrameControl(C->Handle(), Frame, DFC_BUTTON,
                                     DFCS_BUTTONCHECK | DFCS_FLAT | (Checked ? Cardinal(DFCS_CHECKED) : 0u));
        } else if (Ctl.Type == u"RADIO") {
            TRect Frame{X + 2, B - S14, X + S14, B};
            winapi::DrawFrameControl(C->Handle(), Frame, DFC_BUTTON,
                                     DFCS_BUTTONRADIO | DFCS_FLAT | (Checked ? Cardinal(DFCS_CHECKED) : 0u));
        } else if (Ctl.Type == u"BUTTON") {
            TRect Frame{X + 2, B - G, X + Width - 2, B};
            const bool InIt = P.HitX >= Frame.Left && P.HitX < Frame.Right && P.HitY >= Frame.Top &&
                              P.HitY < Frame.Bottom;
            // The button looks pushed only while the pointer is still on it, so moving off it
            // shows it raised again.
            const bool Pressed = P.PressedControl && P.PressedControlID == Ctl.ID && InIt;
            TRect Face = Frame;
            winapi::DrawFrameControl(C->Handle(), Face, DFC_BUTTON,
                                     DFCS_BUTTONPUSH | (Pressed ? Cardinal(DFCS_PUSHED) : 0u));
            TRect Caption{Frame.Left + 2, Frame.Top + 2, Frame.Right - 2, Frame.Bottom - 2};
            SelectFont();
            winapi::DrawText(C->Handle(), Ctl.Value, Caption, Text | DT_CENTER);
        }
    }
    L.Width += HitW;
    L.X += HitW;
    L.Placed = true;
    return true;
}

void TMarkupLayout::Emoji(const String& ATag, TMarkupLine& L) {
    if (S.Hidden) return;
    const auto Glyph = MarkupEmojiOf(ATag);
    if (!Glyph) return;
    // The glyph takes as much width as the font's line is high, whatever its own width.
    const Integer Advance = TextHeight(u"gh");
    if (L.Paint) {
        // The box only places the glyph, on the bottom of the line's plain text; with DT_NOCLIP
        // its width of 100 cuts nothing off.
        TRect Box{L.X, L.Top - 2, L.X + 100, L.Bottom - L.KnownSubDrop - L.PictureOffset};
        SelectFont();
        winapi::DrawText(C->Handle(), *Glyph, Box, DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX | DT_NOCLIP);
    }
    L.X += Advance;
}

} // namespace detail::cellmarkup

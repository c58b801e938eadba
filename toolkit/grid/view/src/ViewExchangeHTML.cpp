// HTML export: one table, one style class per distinct cell look, links for
// addresses and cell pictures written as JPEG files beside the document.

#include "graphics/Colors.h"
#include "graphics/Graphic.h"
#include "graphics/GraphicsObjects.h"
#include "graphics/ImageList.h"
#include "graphics/Picture.h"
#include "grid/CellGraphic.h"
#include "grid/ZirOvararIzaz.h"
#include "gridbase/MarkupEntities.h"
#include "gridbase/RarEvad.h"
#include "os/FilePath.h"
#include "os/FileUtils.h"
#include "os/Shell.h"
#include "rtl/Convert.h"
#include "rtl/Exception.h"
#include "rtl/ReplacingFileStream.h"
#include "rtl/StringList.h"
#include "rtl/StringUtils.h"

#include <algorithm>
#include <memory>

namespace {

// Stands for "no colour set". Look puts it into the font and the brush before the grid fills in a
// cell's look, and StyleText leaves out a colour that still has this value, so such a cell takes
// its colours from the page.
constexpr TColor Marker = 0x7FFFFFFF;

// Works in one pass over the characters, so the "&" of an entity it has just written is never
// escaped again: "a<b" becomes "a&lt;b".
String EscapeText(const String& Text) {
    String Out;
    Out.reserve(Text.size());
    for (Char Ch : Text) {
        switch (Ch) {
        case u'&': Out += u"&amp;"; break;
        case u'<': Out += u"&lt;"; break;
        case u'>': Out += u"&gt;"; break;
        default: Out += Ch;
        }
    }
    return Out;
}

// The quotes are replaced after EscapeText has run; the other way round, the "&" of "&quot;" would
// itself turn into "&amp;".
String EscapeAttribute(const String& Text) { return StringReplace(EscapeText(Text), u"\"", u"&quot;", {rfReplaceAll}); }

// Adds the quotes and nothing else. A value that can hold a quote has to be escaped by the caller
// first.
String Quoted(const String& Value) { return u"\"" + Value + u"\""; }

// Everything the export of one rectangle keeps between its cells.
struct THTMLExport {
    // A style's index here is the number in its class name, already written into earlier cells, so
    // entries may only be added at the end and never sorted or removed.
    std::vector<String> Classes;
    // The number for the next picture file, starting at 1 for each exported rectangle. SavePicture
    // raises it only after a file is complete.
    Integer Picture = 1;
    String Dir;
    bool XHTML = false;
    // No picture files (the clipboard's HTML): pictures are left out.
    bool NoPictures = false;

    // Answers the number of an equal style or adds the style. Styles are compared as whole
    // strings, so two looks share a class only when StyleText gives the same text for both.
    Integer ClassOf(const String& Style) {
        const auto At = std::find(Classes.begin(), Classes.end(), Style);
        if (At != Classes.end()) return Integer(At - Classes.begin());
        Classes.push_back(Style);
        return Integer(Classes.size()) - 1;
    }
    String ImageTag(const String& File) const {
        // SavePicture answers an empty name when pictures are turned off, and the cell then gets
        // no tag at all.
        if (File.empty()) return String();
        return u"<img src=\"file://" + EscapeAttribute(File) + (XHTML ? u"\" />" : u"\">");
    }
};

// Builds the CSS of one look, which also serves as the key in ClassOf, so the order of the parts
// must stay fixed. A bold 8 pt Arial cell, right-aligned at the top and without colours, gives
// "font-size:8pt;font-weight: bold;font-family: Arial;text-align: right;vertical-align: top". Left
// alignment is not written, as no part stands for it.
String StyleText(TBrush* Brush, TFont* Font, TAlignment HA, TVAlignment VA, TColor Background, bool SaveColor) {
    std::vector<String> Parts;
    if (SaveColor && Background != Marker) Parts.push_back(u"background-color: #" + ColorToHexRGB(ColorToRGB(Background)));
    if (SaveColor && Font->Color() != Marker) Parts.push_back(u"color: #" + ColorToHexRGB(ColorToRGB(Font->Color())));
    Parts.push_back(u"font-size:" + IntToStr(Font->Size()) + u"pt");
    if (Font->Style().Contains(fsItalic)) Parts.push_back(u"font-style: italic");
    if (Font->Style().Contains(fsBold)) Parts.push_back(u"font-weight: bold");
    Parts.push_back(u"font-family: " + Font->Name());
    if (HA == taRightJustify) Parts.push_back(u"text-align: right");
    if (HA == taCenter) Parts.push_back(u"text-align: center");
    Parts.push_back(VA == vtaTop ? u"vertical-align: top" : VA == vtaCenter ? u"vertical-align: middle" : u"vertical-align: bottom");
    (void)Brush;
    String Out;
    for (size_t i = 0; i < Parts.size(); ++i) Out += (i ? u";" : u"") + Parts[i];
    return Out;
}

// Named entities of the markup table as character references ("&eacute;"
// as "&#233;"); the ones XML defines stay.
String NamedEntitiesAsReferences(const String& Text) {
    if (Text.find(u'&') == String::npos) return Text;
    String Out;
    Out.reserve(Text.size());
    size_t i = 0;
    while (i < Text.size()) {
        const size_t Semi = Text[i] == u'&' ? Text.find(u';', i) : String::npos;
        // From "&" to ";" may be at most 10 characters, which keeps a lone "&" from being paired
        // with a semicolon far behind it. A longer stretch is copied as it is.
        if (Semi != String::npos && Semi - i <= 10) {
            const String Name = Text.substr(i, Semi - i + 1);
            const bool XMLOwn = Name == u"&amp;" || Name == u"&lt;" || Name == u"&gt;" || Name == u"&quot;" || Name == u"&apos;";
            const TMarkupEntity* Found = nullptr;
            if (!XMLOwn)
                for (const TMarkupEntity& E : MarkupEntities())
                    if (Name == E.Name) {
                        Found = &E;
                        break;
                    }
            if (Name == u"&nbsp;") {
                // The markup draws it as a blank; in HTML it is the non-breaking space.
                Out += u"&#160;";
                i = Semi + 1;
                continue;
            }
            if (Found) {
                const String Ch = Found->Character;
                Cardinal Code = Ch.empty() ? 0 : Ch[0];
                // A character beyond the basic plane is held as two surrogates and needs one
                // reference for both. D835 DD04 gives 10000 + (35 << 10) + 104 = 1D504 in hex,
                // written as "&#120068;".
                if (Ch.size() == 2 && Ch[0] >= 0xD800 && Ch[0] <= 0xDBFF)
                    Code = 0x10000 + ((Cardinal(Ch[0]) - 0xD800) << 10) + (Cardinal(Ch[1]) - 0xDC00);
                Out += u"&#" + IntToStr(Int64(Code)) + u";";
                i = Semi + 1;
                continue;
            }
        }
        // Text without a match moves on by one character only, not past the semicolon, so an
        // entity that starts inside the stretch just examined is still found.
        Out += Text[i++];
    }
    return Out;
}

} // namespace

// Turns a cell's saved text into the content of its <td>. The order matters: special characters
// are encoded first, then line breaks become tags, then a link is put around the whole, because
// tags added before the encoding would be escaped and show up as text.
String TZirOvararIzaz::HTMLCellText(const String& Saved) {
    THTMLSettings* S = HTMLSettings();
    String Text = Saved;
    if (S->ConvertSpecialChars())
        Text = EncodeMarkupEntities(Text, true);
    else if (GetCellTextKind(Text, true) != ctHTML)
        // Plain text must not be read as markup.
        Text = EscapeText(Text);
    if (S->NonBreakingText()) Text = SpacesToNbsp(Text);
    // Every line break (CR LF, a lone CR or a lone LF) is one <br>; other
    // control characters have no place in HTML (nor in XHTML's XML).
    Text = StringReplace(Text, u"\r\n", u"\n", {rfReplaceAll});
    // CR LF pairs are single LFs by now. Were this done first, "a\r\nb" would hold two LFs and
    // give two breaks.
    std::replace(Text.begin(), Text.end(), u'\r', u'\n');
    std::erase_if(Text, [](Char Ch) { return Ch < 0x20 && Ch != u'\t' && Ch != u'\n'; });
    Text = StringReplace(Text, u"\n", S->XHTML() ? u"<br/>" : u"<br>", {rfReplaceAll});
    // A closing tag means the cell brought markup of its own, which may already contain a link, so
    // no second link is put around it. In text that went through EscapeText the "<" is gone and
    // this is true.
    const bool NoMarkup = Text.find(u"</") == String::npos;
    String Result = Text;
    if (URLShow() && NoMarkup && Text.find(u"://") != String::npos) {
        // The short label drops everything up to and including "://" and keeps at most 255
        // characters; the link target stays the full text.
        const String Label = URLFull() ? Text : Text.substr(Text.find(u"://") + 3, 255);
        // Only quotes are replaced here. Running the text through EscapeAttribute would escape the
        // entities made above a second time.
        Result = u"<a href=" + Quoted(StringReplace(Text, u"\"", u"&quot;", {rfReplaceAll})) + u">" + Label + u"</a>";
    }
    // Starts from Text again and not from Result, so a cell with both "://" and "mailto:" gets
    // this one link rather than one inside the other.
    if (URLShow() && NoMarkup && Text.find(u"mailto:") != String::npos) {
        const String Label = URLFull() ? Text : Text.substr(Text.find(u"mailto:") + 7, 255);
        Result = u"<a href=" + Quoted(StringReplace(Text, u"\"", u"&quot;", {rfReplaceAll})) + u">" + Label + u"</a>";
    }
    // XML knows no named entities beyond its own five.
    if (S->XHTML()) Result = NamedEntitiesAsReferences(Result);
    return Result;
}

namespace {

// Saves a picture as the next JPEG file of the export and answers its name.
String SavePicture(THTMLExport& E, THTMLSettings* S, const TGraphic* Graphic) {
    if (E.NoPictures) return String();
    // Directory and folder are joined without a separator, so Dir has to end with one whenever it
    // is not empty.
    const String Folder = E.Dir + S->ImageFolder();
    if (!DirectoryExists(Folder) && !ForceDirectories(Folder)) throw Exception(u"Cannot create " + Folder);
    const String File = Folder + u"/" + S->ImageBaseName() + IntToStr(E.Picture) + u".jpg";
    // Each picture replaces an older one of its name only when whole.
    TReplacingFileStream Out(File);
    // A JPEG is stored through its own stream output and is not compressed again. Other graphics
    // are drawn on a bitmap first, at least 1 by 1 in size, and converted.
    if (dynamic_cast<const TJPEGImage*>(Graphic)) {
        Graphic->SaveToStream(&Out);
    } else {
        TBitmap Bitmap;
        Bitmap.SetSize(std::max(Graphic->Width(), 1), std::max(Graphic->Height(), 1));
        Bitmap.Canvas()->Draw(0, 0, Graphic);
        TJPEGImage Jpeg;
        Jpeg.Assign(&Bitmap);
        Jpeg.SaveToStream(&Out);
    }
    Out.Commit();
    // Reached only after Commit, so a picture that fails with an exception uses up no number.
    ++E.Picture;
    return File;
}

// Draws one image of the list on a bitmap and hands it to SavePicture. The answer is the finished
// tag, or an empty string when pictures are turned off.
String SaveImage(THTMLExport& E, THTMLSettings* S, TCustomImageList* L, Integer Index) {
    TBitmap Bitmap;
    Bitmap.SetSize(std::max(L->Width(), 1), std::max(L->Height(), 1));
    L->Draw(Bitmap.Canvas(), 0, 0, Index);
    return E.ImageTag(SavePicture(E, S, &Bitmap));
}

} // namespace

// Writes the cells first and the style block afterwards, since the classes are known only once
// each cell has passed through ClassOf. The parts are put in document order at the end. ARect is
// in displayed columns; RealColIndex gives the column whose text is read.
String TZirOvararIzaz::SaveRectToHTMLString(const TGridRect& ARect, const String& dir) {
    THTMLSettings* S = HTMLSettings();
    THTMLExport E;
    E.Dir = dir;
    E.XHTML = S->XHTML();
    E.NoPictures = FHTMLWithoutPictures;
    String Prologue;
    if (S->XHTML())
        Prologue = u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                   u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\r\n"
                   u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
                   u"<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\r\n";
    String Table = u"<table border=" + Quoted(IntToStr(S->BorderSize())) + u" cellspacing=" +
                   Quoted(IntToStr(S->CellSpacing())) + u" cellpadding=" + Quoted(IntToStr(S->CellPadding())) + u" ";
    if (!S->Summary().empty()) Table += u"summary=" + Quoted(EscapeAttribute(S->Summary())) + u" ";
    // Goes into the tag as raw attribute text, unlike the summary, which is an escaped value.
    if (!S->TableStyle().empty()) Table += u" " + S->TableStyle() + u" ";
    Table += u" width=" + Quoted(IntToStr(S->Width()) + u"%") + u">\r\n";

    TBrush Brush;
    TFont Font;
    // Fills the shared Brush and Font for one cell. Everything is reset first, otherwise the
    // colour or bold style of the previous cell would carry over. Cell reads the same two objects,
    // so each call of Look must come directly before the Cell it belongs to.
    auto Look = [&](Integer c, Integer r, TAlignment& HA, TVAlignment& VA, bool& WW) {
        Font.Assign(this->Font());
        Font.SetColor(Marker);
        Font.SetStyle(TFontStyles());
        Brush.SetColor(Marker);
        TGridDrawState State;
        TColor To = clNone, Mirror = clNone, MirrorTo = clNone;
        TCellGradientDirection GD = GradientHorizontal;
        HA = taLeftJustify;
        VA = vtaTop;
        WW = false;
        GetVisualProperties(c, r, State, false, false, true, &Brush, To, Mirror, MirrorTo, &Font, HA, VA, WW, GD);
    };
    // Builds one complete <td>. c is the displayed column, used for spans, image list and drawing;
    // D is the real column, used for the graphic and the saved text. Text must already be HTML, as
    // it is inserted unchanged.
    auto Cell = [&](Integer c, Integer r, Integer D, const String& Text, TColor Background, Integer Width,
                    TAlignment HA, TVAlignment VA, bool WW) {
        const Integer Class = E.ClassOf(StyleText(&Brush, &Font, HA, VA, Background, S->SaveColor()));
        String Line = u"<td class=\"c" + IntToStr(Class) + u"\"";
        const TPoint Span = CellSpan(c, r);
        // CellSpan counts the additional columns, HTML the total: a span of 2 is written as
        // colspan 3.
        if (Span.X > 0) Line += u" colspan=" + Quoted(IntToStr(Span.X + 1));
        if (Span.Y > 0) Line += u" rowspan=" + Quoted(IntToStr(Span.Y + 1));
        if (!WW) Line += u" nowrap=\"nowrap\"";
        // A negative width means that none is set for the column, and the attribute is left out.
        if (Width >= 0) Line += u" width=" + Quoted(IntToStr(Width) + u"px");
        Line += u">";
        String Content = Text;
        // With image export turned off the cell keeps its text alone, which also drops the "+" of
        // a node.
        TCellGraphic* G = S->ExportImages() ? GetCellGraphic(D, r) : nullptr;
        if (G) {
            TCustomImageList* L = GetCellImageList(c, r);
            auto ValidIndex = [&](Integer Index) { return L && GridImages() && Index >= 0 && Index < GridImages()->Count(); };
            switch (G->CellType()) {
            case ctBitmap:
                if (G->Bitmap()) Content = Text + E.ImageTag(SavePicture(E, S, G->Bitmap()));
                break;
            case ctImageList:
                if (ValidIndex(G->CellIndex())) Content = SaveImage(E, S, L, G->CellIndex()) + Text;
                break;
            // The cell's text is the number of the image. It is read again with SaveCell because
            // Text has already been turned into HTML. The number itself is not shown, and a text
            // that is no valid index leaves the cell empty.
            case ctDataImage: {
                Integer Index = 0;
                String Saved;
                SaveCell(D, r, Saved);
                Content.clear();
                if (TryStrToInt(Saved, Index) && ValidIndex(Index)) Content = SaveImage(E, S, L, Index);
                break;
            }
            case ctNode: Content = u"+" + Text; break;
            case ctImages:
                // One cell may show several images; their tags are joined in list order and placed
                // before the text.
                if (L) {
                    String Refs;
                    if (TIntList* List = G->ImageIndexes())
                        for (Integer k = 0; k < List->Count(); ++k) Refs += SaveImage(E, S, L, List->Items(k));
                    Content = Refs + Text;
                }
                break;
            case ctPicture:
                if (G->Picture() && G->Picture()->Graphic())
                    Content = Text + E.ImageTag(SavePicture(E, S, G->Picture()->Graphic()));
                break;
            case ctInterface:
                if (auto* I = dynamic_cast<IInterfacedCell*>(G->CellBitmap())) {
                    const TRect R = CellRect(c, r);
                    Integer W = I->GetWidth(), H = I->GetHeight();
                    // A cell object that reports a size of zero is drawn at the size of its grid
                    // cell instead.
                    if (W == 0) W = R.Width();
                    if (H == 0) H = R.Height();
                    H = std::abs(H);
                    TBitmap Bitmap;
                    Bitmap.SetSize(std::max(W, 1), std::max(H, 1));
                    I->Draw(Bitmap.Canvas(), TRect(0, 0, W - 1, H - 1), c, r, false, false);
                    Content = Text + E.ImageTag(SavePicture(E, S, &Bitmap));
                }
                break;
            default: break;
            }
        }
        return Line + Content + u"</td>\r\n";
    };

    String Rows;
    // Row 0 is written separately when fixed cells or fixed rows are to be saved and the rectangle
    // reaches into them. Further fixed rows pass through the normal loop below.
    const bool HeaderRow = FixedRows() > 0 && ARect.Top < FixedRows() && (SaveFixedCells || SaveFixedRows);
    if (HeaderRow) {
        Rows += u"<tr>\r\n";
        for (Integer j = ARect.Left; j <= ARect.Right; ++j) {
            // A cell covered by a merged neighbour is skipped, as the colspan or rowspan of the
            // base cell already takes its place; writing it would push the rest of the row to the
            // right.
            if (!IsBaseCell(j, 0)) continue;
            const Integer D = RealColIndex(j);
            String Saved;
            SaveCell(D, 0, Saved);
            String Text = Saved.empty() ? (S->XHTML() ? u"&#160;" : u"&nbsp;") : HTMLCellText(Saved);
            TAlignment HA;
            TVAlignment VA;
            bool WW;
            Look(j, 0, HA, VA, WW);
            const Integer Width = j < S->ColWidths()->Count() ? S->ColWidths()->Items(j) : -1;
            Rows += Cell(j, 0, D, Text, FixedColor(), Width, HA, VA, WW);
        }
        Rows += u"</tr>\r\n";
    }
    // Starts behind the header, so that row 0 is not written twice.
    const Integer FirstRow = HeaderRow ? 1 : ARect.Top;
    ExportNotification(esExportStart, FirstRow);
    for (Integer r = FirstRow; r <= ARect.Bottom; ++r) {
        ExportNotification(esExportNextRow, r);
        Rows += u"<tr>\r\n";
        for (Integer c = ARect.Left; c <= ARect.Right; ++c) {
            if (!IsBaseCell(c, r)) continue;
            const Integer D = RealColIndex(c);
            String Saved;
            SaveCell(D, r, Saved);
            TAlignment HA;
            TVAlignment VA;
            bool WW;
            Look(c, r, HA, VA, WW);
            // Must follow Look, which resets the brush. A fixed cell thereby takes the grid's
            // fixed colour over whatever background Look found.
            if (IsFixed(c, r)) Brush.SetColor(FixedColor());
            const Integer Index = c - ARect.Left;
            // When there is a header row its cells carry the column widths, and the cells below
            // pass -1, which writes no width.
            const Integer Width = !HeaderRow && Index < S->ColWidths()->Count() ? S->ColWidths()->Items(Index) : -1;
            String Text = HTMLCellText(Saved);
            // A cell of blanks alone is treated like an empty one and replaces whatever
            // HTMLCellText made of it.
            if (Trim(Saved).empty()) Text = S->XHTML() ? u"&#160;" : u"&nbsp;";
            Rows += Cell(c, r, D, Text, Brush.Color(), Width, HA, VA, WW);
        }
        Rows += u"</tr>\r\n";
    }
    ExportNotification(esExportDone, -1);
    Rows += u"</table>\r\n";
    if (!S->SuffixTag().empty()) Rows += S->SuffixTag() + u"\r\n";
    if (!S->FooterText().empty()) Rows += S->FooterText() + u"\r\n";
    if (S->XHTML()) Rows += u"</html>\r\n";

    String Style = u"<style>\r\n";
    // The position in Classes is the class number, so rule ".c3" belongs to the cells for which
    // ClassOf answered 3.
    for (size_t i = 0; i < E.Classes.size(); ++i) Style += u".c" + IntToStr(Integer(i)) + u" {" + E.Classes[i] + u"}\r\n";
    Style += u"</style>\r\n";
    return Prologue + S->HeaderText() + S->PrefixTag() + Style + Table + Rows;
}

String TZirOvararIzaz::SaveToHTMLString(const String& dir) {
    // Without fixed cells the rectangle holds the data cells only: 10 columns with 1 fixed on the
    // left and 1 on the right give columns 1 to 8. The two tests below widen columns and rows
    // separately. If no data cells remain, the loops over the rectangle do not run and the table
    // stays empty.
    TGridRect R(FixedCols(), FixedRows(), ColCount() - FixedRightCols() - 1, RowCount() - FixedFooters() - 1);
    if (SaveFixedCells || SaveFixedCols) R.Left = 0, R.Right = ColCount() - 1;
    if (SaveFixedCells || SaveFixedRows) R.Top = 0, R.Bottom = RowCount() - 1;
    return SaveRectToHTMLString(R, dir);
}

// Collects the whole document in Lines, in the order old content, header file, charset line,
// table, footer file, and only then writes it.
void TZirOvararIzaz::WriteHTMLFile(const String& FileName, bool Show, bool Unicode, bool Append) {
    THTMLSettings* S = HTMLSettings();
    TStringList Lines;
    // An old file that cannot be read is not replaced by the appended part alone.
    if (Append && FileExists(FileName)) Lines.LoadFromFile(FileName);
    if (!S->HeaderFile().empty()) {
        TStringList Header;
        Header.LoadFromFile(S->HeaderFile());
        Lines.AddStrings(Header);
    }
    // The file says how it is encoded (an XHTML file does in its prologue).
    const TEncoding& Written = Unicode ? *FEncoding : TEncoding::ASCII();
    // The charset named here and the encoding used for saving below are chosen by the same Unicode
    // test; a change to one needs the same change to the other, or the file would declare a wrong
    // encoding.
    if (!S->XHTML() && !Append) Lines.Add(u"<meta charset=\"" + Written.EncodingName() + u"\">");
    const String Dir = StringReplace(ExtractFilePath(FileName), u"\\", u"/", {rfReplaceAll});
    String Doc = SaveToHTMLString(Dir);
    // Takes off the final line break, since the list puts one after each of its lines and a blank
    // line would follow the table.
    if (Doc.ends_with(u"\r\n")) Doc.resize(Doc.size() - 2);
    Lines.Add(Doc);
    if (!S->FooterFile().empty()) {
        TStringList Footer;
        Footer.LoadFromFile(S->FooterFile());
        Lines.AddStrings(Footer);
    }
    // Opened after everything that can fail while the content is built, so an error in the export
    // or in the header or footer file leaves the target untouched.
    TReplacingFileStream File(FileName);
    Lines.SaveToStream(File, Unicode ? FEncoding : &TEncoding::ASCII());
    File.Commit();
    // Comes after Commit, so the viewer finds the finished file. AutoPreview opens it even when
    // the caller passes Show as false.
    if (Show || S->AutoPreview()) os::ShellOpen(FileName);
}

void TZirOvararIzaz::SaveToHTML(const String& FileName, bool Show, bool Unicode) {
    WriteHTMLFile(FileName, Show, Unicode, false);
}

// Puts the table behind the existing content, which is read in and written again as a whole. A
// file that does not exist yet is created.
void TZirOvararIzaz::AppendToHTML(const String& FileName, bool Show, bool Unicode) {
    WriteHTMLFile(FileName, Show, Unicode, true);
}

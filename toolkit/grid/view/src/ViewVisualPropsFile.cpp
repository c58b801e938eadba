// The visual-properties file: the settings that make up a grid's look as
// "key=value" lines.

#include "grid/ZirOvararIzaz.h"

#include "PersistedValues.h"

#include "grid/GridIniEncoding.h"
#include "grid/IniTextValue.h"

#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtl/ReplacingFileStream.h"
#include "rtl/Stream.h"
#include "rtl/StringUtils.h"
#include "vcl/ColorNames.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// These tables serve both directions: saving indexes them with the setting's ordinal, and loading
// turns the position of a matching name back into that ordinal. The order must follow the
// enumerations, so an entry can't be moved or inserted on its own.
const Char* const ControlStyleNames[] = {u"csClassic", u"csFlat",  u"csWinXP", u"csBorland",
                                         u"csDOV",     u"csGlyph", u"csTheme"};
const Char* const BackGroundDisplayNames[] = {u"bdTile", u"bdFixed", u"bdGradientHorz", u"bdGradientVert"};
const Char* const BackGroundCellsNames[] = {u"bcNormal", u"bcFixed", u"bcAll"};

String BoolText(bool Value) {
    return Value ? u"true" : u"false";
}

// ---- Writing ----

class TPropsWriter {
public:
    // Value goes in unchanged, so it must not hold a line break; free text goes through Text
    // instead. An "=" in the value does no harm because the reader splits at the first one, but a
    // key must not contain one.
    void Line(const String& Key, const String& Value) { FText += Key + u"=" + Value + u"\r\n"; }
    // A text as a value that reads back exactly, line breaks and all
    // (IniTextValue.h); one that needs no quotes is written as it stands.
    void Text(const String& Key, const String& Value) { Line(Key, persisted::IniValueOfText(Value)); }
    // ColorToString gives a name such as clRed where there is one and a number otherwise;
    // TPropsReader::Colour takes both.
    void Colour(const String& Key, TColor Value) { Line(Key, ColorToString(Value)); }
    void Bool(const String& Key, bool Value) { Line(Key, BoolText(Value)); }
    void Int(const String& Key, Integer Value) { Line(Key, IntToStr(Value)); }
    // A size the reader takes within Range only: written within it, so the
    // file a grid writes is always one it reads (a program may set a size
    // no screen shows).
    void Size(const String& Key, Integer Value, persisted::TBounds Range) {
        // With a range of 1 to 50, for example, a size of 80 is written as 50, which Bounded then
        // accepts on loading.
        Int(Key, std::clamp(Value, Range.Min, Range.Max));
    }
    // Writes four lines under one prefix, for example Font.Color, Font.Style, Font.Size and
    // Font.Name. TFontProps::Read asks for the same four, so the endings must change in both
    // places.
    void Font(const String& Key, const TFont* F) {
        Colour(Key + u".Color", F->Color());
        // Bold and underline together become "fsBold,fsUnderline"; a plain font gives an empty
        // text.
        String Styles;
        const TFontStyles S = F->Style();
        for (auto [Style, Name] :
             {std::pair{fsBold, u"fsBold"}, std::pair{fsItalic, u"fsItalic"},
              std::pair{fsUnderline, u"fsUnderline"}, std::pair{fsStrikeOut, u"fsStrikeOut"}})
            if (S.Contains(Style)) Styles += (Styles.empty() ? u"" : u",") + String(Name);
        Text(Key + u".Style", Styles);
        Size(Key + u".Size", F->Size(), persisted::FontSize);
        Text(Key + u".Name", persisted::KeptFontName(F->Name()));
    }
    // The whole file built so far; the overload with a key and a value is the one that adds a
    // line.
    const String& Text() const { return FText; }

private:
    String FText;
};

// ---- Reading ----

class TPropsReader {
public:
    // Lines end with CR LF, LF or CR alone. Each key is found through one
    // index of the lines: a file of many short lines would otherwise be
    // read once for every key asked for.
    explicit TPropsReader(const String& Text) {
        size_t Start = 0;
        while (Start < Text.size()) {
            size_t End = Text.find_first_of(u"\r\n", Start);
            // The last line may lack a line end; it then runs to the end of the text.
            if (End == String::npos) End = Text.size();
            const std::u16string_view Line(Text.data() + Start, End - Start);
            // Lines without "=" are skipped. "a=b=c" is stored under "A" with the value "b=c".
            // emplace leaves a key that is already there alone, which is what makes the first line
            // win.
            if (const size_t Eq = Line.find(u'='); Eq != std::u16string_view::npos)
                FValues.emplace(UpperCase(String(Line.substr(0, Eq))), String(Line.substr(Eq + 1)));
            // Steps over CR LF as one line end and over a lone CR or LF as one character. After a
            // last line without an end, Start lands one past the text and the loop stops.
            Start = End + (Text.compare(End, 2, u"\r\n") == 0 ? 2 : 1);
        }
    }
    // The text after the first "=" of the first line whose key matches
    // without regard to case; empty without such a line.
    String Value(const String& Key) const {
        // Keys are stored in upper case, so the key asked for is converted the same way. find is
        // used because, unlike operator[], it adds nothing for a missing key.
        const auto Found = FValues.find(UpperCase(Key));
        return Found == FValues.end() ? String() : Found->second;
    }
    // The text a key's value holds, as TPropsWriter::Text writes it.
    String Text(const String& Key) const { return persisted::TextOfIniValue(Value(Key)); }
    TColor Colour(const String& Key) const {
        // A missing key and an empty value both read as clNone. Otherwise a colour name is tried
        // before a number.
        const String V = Value(Key);
        if (V.empty()) return clNone;
        TColor Named = clNone;
        if (IdentToColor(V, Named)) return Named;
        // Quoted short: a damaged file may hold anything after the "=".
        return TColor(persisted::AnyInteger(V));
    }
    // Only "true", in any case, switches a setting on; a missing key reads as false like any other
    // text.
    bool Bool(const String& Key) const { return UpperCase(Value(Key)) == u"TRUE"; }
    // An integer within its bounds (a size, a byte, an ordinal): any other
    // value refuses the whole file.
    Integer Bounded(const String& Key, persisted::TBounds Range) const {
        return persisted::BoundedInteger(Value(Key), Range, Key);
    }
    // The ordinal of the first listed name that matches, none when nothing
    // matches.
    template <size_t N>
    std::optional<Integer> Name(const String& Key, const Char* const (&Names)[N]) const {
        // N is taken from the table itself, so the search can't run past its end. "CSFLAT" matches
        // the second control style and gives 1.
        const String V = UpperCase(Text(Key));
        for (size_t i = 0; i < N; ++i)
            if (V == UpperCase(Names[i])) return Integer(i);
        return std::nullopt;
    }

private:
    // The value of each key, by its upper-case form; the first line wins.
    std::unordered_map<String, String> FValues;
};

// A font's settings held apart from the TFont they are meant for: Read may raise halfway without
// touching the grid, and Apply runs only once the whole file has been converted.
struct TFontProps {
    TColor Color;
    TFontStyles Style;
    Integer Size;
    String Name;

    static TFontProps Read(const TPropsReader& R, const String& Key) {
        TFontProps P;
        P.Color = R.Colour(Key + u".Color");
        // The names are searched for anywhere in the text, so their order and separators don't
        // matter. Unlike keys and the names read by TPropsReader::Name, they must match in case.
        const String S = R.Text(Key + u".Style");
        for (auto [Style, Name] :
             {std::pair{fsBold, u"fsBold"}, std::pair{fsItalic, u"fsItalic"},
              std::pair{fsUnderline, u"fsUnderline"}, std::pair{fsStrikeOut, u"fsStrikeOut"}})
            if (S.find(Name) != String::npos) P.Style.Include(Style);
        // A size that is missing or out of range raises here, and with it the loading of the whole
        // file ends.
        P.Size = R.Bounded(Key + u".Size", persisted::FontSize);
        P.Name = persisted::BoundedFontName(R.Text(Key + u".Name"), Key + u".Name");
        return P;
    }
    void Apply(TFont* F) const {
        F->SetColor(Color);
        // Replaces the whole set of styles, so a style the file doesn't list is switched off.
        F->SetStyle(Style);
        F->SetSize(Size);
        // An empty name would leave the font without a face: keep the one
        // it has.
        if (!Name.empty()) F->SetName(Name);
    }
};

// Everything a file holds, converted before any of it is applied.
struct TVisualProps {
    // The five selection colours are in the order of SelectionKeys; ApplySelection in
    // LoadVisualProps picks them by the same positions.
    TColor Color, HintColor, Selection[5], URLColor;
    bool URLShow, URLShowInText;
    TColor ScrollColor, ActiveRowColor;
    bool ActiveRowShow, ActiveCellShow;
    TFontProps Font;
    TColor ActiveCellColor, ActiveCellColorTo;
    TFontProps ActiveCellFont, FixedFont;
    TColor BalloonBackground, BalloonText;
    Integer BalloonTransparency;
    TColor BandsPrimary, BandsSecondary;
    bool BandsActive;
    TColor SortIndexColor, FloatingFooterColor;
    Integer CheckSize;
    TColor LookColor, CommentColor;
    // Empty when the file's name matches none in the table; the grid then keeps the setting it
    // has. The other optional members follow the same rule.
    std::optional<Integer> ControlStyle;
    TColor FixedGradientFrom, FixedGradientTo;
    Integer RadioSize;
    bool FlatButton;
    TColor ProgressBorderColor;
    bool ProgressXP;
    std::optional<Integer> Look;
    TColor SearchFooterColor, SearchFooterColorTo;
    TColor GridLineColor, GridFixedLineColor;
    TColor GroupHeaderColor, GroupHeaderColorTo, GroupHeaderTextColor;
    bool GroupHeaderUnderline;
    TColor GroupHeaderLineColor;
    Integer GroupHeaderLineWidth;
    TColor GroupSummaryColor, GroupSummaryColorTo, GroupSummaryTextColor;
    bool GroupSummaryLine;
    TColor GroupSummaryLineColor;
    Integer GroupSummaryLineWidth;
    Integer BackGroundTop, BackGroundLeft;
    std::optional<Integer> BackGroundDisplay, BackGroundCells;
    TColor BackGroundColor, BackGroundColorTo;
    // Tells whether DOV was read. Without it those four colours are never filled, so they must not
    // be used before this has been tested.
    bool HasGradient;
    TColor DOV[4]; // from, to, mirror from, mirror to
    std::optional<Integer> SelectionStyle;
};

// Used by both the writer and the reader. The order is shared with the Selection array in
// SaveVisualProps, with TVisualProps::Selection and with the setters in LoadVisualProps; a change
// in one needs the same change in the others.
const Char* const SelectionKeys[5] = {u"SelectionColor", u"SelectionColorTo", u"SelectionMirrorColor",
                                      u"SelectionMirrorColorTo", u"SelectionTextColor"};

// Converts every setting without access to the grid. Bounded raises on a value it doesn't accept,
// which leaves the function before the caller has anything to apply. As each value is looked up by
// key, the order of lines in the file makes no difference.
TVisualProps ReadProps(const TPropsReader& R) {
    TVisualProps P;
    P.Color = R.Colour(u"Color");
    P.HintColor = R.Colour(u"HintColor");
    for (int i = 0; i < 5; ++i)
        P.Selection[i] = R.Colour(SelectionKeys[i]);
    P.URLColor = R.Colour(u"URLColor");
    P.URLShow = R.Bool(u"URLShow");
    P.URLShowInText = R.Bool(u"URLShowInText");
    P.ScrollColor = R.Colour(u"ScrollColor");
    P.ActiveRowColor = R.Colour(u"ActiveRowColor");
    P.ActiveRowShow = R.Bool(u"ActiveRowShow");
    P.ActiveCellShow = R.Bool(u"ActiveCellShow");
    P.Font = TFontProps::Read(R, u"Font");
    P.ActiveCellColor = R.Colour(u"ActiveCellColor");
    P.ActiveCellColorTo = R.Colour(u"ActiveCellColorTo");
    P.ActiveCellFont = TFontProps::Read(R, u"ActiveCellFont");
    P.FixedFont = TFontProps::Read(R, u"FixedFont");
    // SaveVisualProps spells this key with a small "g" in "Background"; the two meet because keys
    // are compared without regard to case.
    P.BalloonBackground = R.Colour(u"Balloon.BackGroundColor");
    P.BalloonText = R.Colour(u"Balloon.TextColor");
    // The bounds are those of a byte, so the cast to Byte when the value is applied loses nothing.
    P.BalloonTransparency = R.Bounded(u"Balloon.Transparency", persisted::ByteValue);
    P.BandsPrimary = R.Colour(u"Bands.PrimaryColor");
    P.BandsSecondary = R.Colour(u"Bands.SecondaryColor");
    P.BandsActive = R.Bool(u"Bands.Active");
    P.SortIndexColor = R.Colour(u"SortSettings.IndexColor");
    P.FloatingFooterColor = R.Colour(u"FloatingFooter.Color");
    P.CheckSize = R.Bounded(u"ControlLook.CheckSize", persisted::GlyphSize);
    P.LookColor = R.Colour(u"ControlLook.Color");
    P.CommentColor = R.Colour(u"ControlLook.CommentColor");
    P.ControlStyle = R.Name(u"ControlLook.ControlStyle", ControlStyleNames);
    P.FixedGradientFrom = R.Colour(u"ControlLook.FixedGradientFrom");
    P.FixedGradientTo = R.Colour(u"ControlLook.FixedGradientTo");
    P.RadioSize = R.Bounded(u"ControlLook.RadioSize", persisted::GlyphSize);
    P.FlatButton = R.Bool(u"ControlLook.FlatButton");
    P.ProgressBorderColor = R.Colour(u"ControlLook.ProgressBorderColor");
    P.ProgressXP = R.Bool(u"ControlLook.ProgressXP");
    {
        // The custom look has no name; the nine others in ordinal order.
        const Char* const Looks[] = {u"glStandard", u"glSoft",  u"glClassic", u"glDOV",       u"glXP",
                                     u"glListView", u"glVista", u"glWin7",    u"glOffice2007"};
        P.Look = R.Name(u"Look", Looks);
    }
    P.SearchFooterColor = R.Colour(u"SearchFooter.Color");
    P.SearchFooterColorTo = R.Colour(u"SearchFooter.ColorTo");
    P.GridLineColor = R.Colour(u"GridLineColor");
    P.GridFixedLineColor = R.Colour(u"GridFixedLineColor");
    P.GroupHeaderColor = R.Colour(u"Grouping.HeaderColor");
    P.GroupHeaderColorTo = R.Colour(u"Grouping.HeaderColorTo");
    P.GroupHeaderTextColor = R.Colour(u"Grouping.HeaderTextColor");
    P.GroupHeaderUnderline = R.Bool(u"Grouping.HeaderUnderline");
    P.GroupHeaderLineColor = R.Colour(u"Grouping.HeaderLineColor");
    P.GroupHeaderLineWidth = R.Bounded(u"Grouping.HeaderLineWidth", persisted::LineWidth);
    P.GroupSummaryColor = R.Colour(u"Grouping.SummaryColor");
    P.GroupSummaryColorTo = R.Colour(u"Grouping.SummaryColorTo");
    P.GroupSummaryTextColor = R.Colour(u"Grouping.SummaryTextColor");
    P.GroupSummaryLine = R.Bool(u"Grouping.SummaryLine");
    P.GroupSummaryLineColor = R.Colour(u"Grouping.SummaryLineColor");
    P.GroupSummaryLineWidth = R.Bounded(u"Grouping.SummaryLineWidth", persisted::LineWidth);
    P.BackGroundTop = R.Bounded(u"BackGround.Top", persisted::Offset);
    P.BackGroundLeft = R.Bounded(u"BackGround.Left", persisted::Offset);
    P.BackGroundDisplay = R.Name(u"BackGround.Display", BackGroundDisplayNames);
    P.BackGroundCells = R.Name(u"BackGround.Cells", BackGroundCellsNames);
    P.BackGroundColor = R.Colour(u"BackGround.Color");
    P.BackGroundColorTo = R.Colour(u"BackGround.ColorTo");
    // The DOVGradFrom line stands for the whole group. Without it the other gradient colours are
    // not read, and neither is SelectionStyle, so a file that lacks that number isn't refused for
    // it.
    P.HasGradient = !R.Value(u"DOVGradFrom").empty();
    if (P.HasGradient) {
        P.DOV[0] = R.Colour(u"DOVGradFrom");
        P.DOV[1] = R.Colour(u"DOVGradTo");
        // Index 3 is the mirror's end colour and index 2 its start. The two are read in reverse
        // order, so watch the indexes rather than the lines.
        P.DOV[3] = R.Colour(u"DOVGradMirrorTo");
        P.DOV[2] = R.Colour(u"DOVGradMirrorFrom");
        // Only the four selection styles there are.
        P.SelectionStyle = R.Bounded(u"SelectionStyle", persisted::TBounds{ssDefault, ssOffice2007});
    }
    return P;
}

} // namespace

// The whole text is collected in memory first, and the file is touched only in the last step. Each
// key here must match the one ReadProps asks for, apart from case.
void TZirOvararIzaz::SaveVisualProps(const String& FileName) {
    TPropsWriter W;
    W.Colour(u"Color", Color());
    W.Colour(u"HintColor", HintColor());
    // Must list the colours in the order of SelectionKeys, as the loop below pairs them by index.
    const TColor Selection[5] = {SelectionColor(), SelectionColorTo(), SelectionMirrorColor(),
                                 SelectionMirrorColorTo(), SelectionTextColor()};
    for (int i = 0; i < 5; ++i)
        W.Colour(SelectionKeys[i], Selection[i]);
    W.Colour(u"URLColor", URLColor());
    W.Bool(u"URLShow", URLShow());
    W.Bool(u"URLShowInText", URLShowInText());
    W.Colour(u"ScrollColor", ScrollColor());
    W.Colour(u"ActiveRowColor", ActiveRowColor());
    W.Bool(u"ActiveRowShow", ActiveRowShow());
    W.Bool(u"ActiveCellShow", ActiveCellShow());
    W.Font(u"Font", Font());
    W.Colour(u"ActiveCellColor", ActiveCellColor());
    W.Colour(u"ActiveCellColorTo", ActiveCellColorTo());
    W.Font(u"ActiveCellFont", ActiveCellFont());
    W.Font(u"FixedFont", FixedFont());
    W.Colour(u"Balloon.BackgroundColor", Balloon()->BackgroundColor());
    W.Colour(u"Balloon.TextColor", Balloon()->TextColor());
    W.Int(u"Balloon.Transparency", Balloon()->Transparency());
    W.Colour(u"Bands.PrimaryColor", Bands()->PrimaryColor());
    W.Colour(u"Bands.SecondaryColor", Bands()->SecondaryColor());
    W.Bool(u"Bands.Active", Bands()->Active());
    W.Colour(u"SortSettings.IndexColor", SortSettings()->IndexColor());
    W.Colour(u"FloatingFooter.Color", FloatingFooter()->Color());
    TControlLook* CL = ControlLook();
    // Sizes the reader checks against a range go through Size with that same range, here and for
    // the line widths and background offsets below.
    W.Size(u"ControlLook.CheckSize", CL->CheckSize(), persisted::GlyphSize);
    W.Colour(u"ControlLook.Color", CL->Color());
    W.Colour(u"ControlLook.CommentColor", CL->CommentColor());
    // The setting itself is the index, so a style added to the enumeration needs a name in the
    // table before it can be saved.
    W.Text(u"ControlLook.ControlStyle", ControlStyleNames[CL->ControlStyle()]);
    W.Colour(u"ControlLook.FixedGradientFrom", CL->FixedGradientFrom());
    W.Colour(u"ControlLook.FixedGradientTo", CL->FixedGradientTo());
    W.Size(u"ControlLook.RadioSize", CL->RadioSize(), persisted::GlyphSize);
    W.Bool(u"ControlLook.FlatButton", CL->FlatButton());
    W.Colour(u"ControlLook.ProgressBorderColor", CL->ProgressBorderColor());
    W.Bool(u"ControlLook.ProgressXP", CL->ProgressXP());
    W.Text(u"Look", LookToString(Look()));
    W.Colour(u"SearchFooter.Color", SearchFooter()->Color());
    W.Colour(u"SearchFooter.ColorTo", SearchFooter()->ColorTo());
    TGrouping* G = Grouping();
    W.Colour(u"Grouping.HeaderColor", G->HeaderColor());
    W.Colour(u"Grouping.HeaderColorTo", G->HeaderColorTo());
    W.Colour(u"Grouping.HeaderTextColor", G->HeaderTextColor());
    W.Bool(u"Grouping.HeaderUnderline", G->HeaderUnderline());
    W.Colour(u"Grouping.HeaderLineColor", G->HeaderLineColor());
    W.Size(u"Grouping.HeaderLineWidth", G->HeaderLineWidth(), persisted::LineWidth);
    W.Colour(u"Grouping.SummaryColor", G->SummaryColor());
    W.Colour(u"Grouping.SummaryColorTo", G->SummaryColorTo());
    W.Colour(u"Grouping.SummaryTextColor", G->SummaryTextColor());
    W.Bool(u"Grouping.SummaryLine", G->SummaryLine());
    W.Colour(u"Grouping.SummaryLineColor", G->SummaryLineColor());
    W.Size(u"Grouping.SummaryLineWidth", G->SummaryLineWidth(), persisted::LineWidth);
    W.Colour(u"GridLineColor", GridLineColor());
    W.Colour(u"GridFixedLineColor", GridFixedLineColor());
    TBackGround* B = BackGround();
    W.Size(u"BackGround.Top", B->Top(), persisted::Offset);
    W.Size(u"BackGround.Left", B->Left(), persisted::Offset);
    W.Text(u"BackGround.Display", BackGroundDisplayNames[B->Display()]);
    W.Text(u"BackGround.Cells", BackGroundCellsNames[B->Cells()]);
    W.Colour(u"BackGround.Color", B->Color());
    W.Colour(u"BackGround.ColorTo", B->ColorTo());
    // The gradient lines are written whatever the look, so loading a file saved here also takes
    // the gradient branch and reads SelectionStyle.
    W.Colour(u"DOVGradFrom", DOVGradientFrom());
    W.Colour(u"DOVGradTo", DOVGradientTo());
    W.Colour(u"DOVGradMirrorFrom", DOVGradientMirrorFrom());
    W.Colour(u"DOVGradMirrorTo", DOVGradientMirrorTo());
    W.Int(u"SelectionStyle", Integer(SelectionStyle()));

    // In Windows-1252 where it reads back the same, so older readers go on
    // reading it (EncodeSettingsText). Written beside the old file and put
    // in its place only when whole.
    const std::string Bytes = EncodeSettingsText(W.Text());
    // A stream error becomes the grid's own exception with the file name; other exceptions pass
    // through unchanged.
    try {
        ReplaceFileContents(FileName, std::string_view(Bytes.data(), Bytes.size()));
    } catch (const EStreamError&) {
        throw EKelGridError(u"Cannot Create " + FileName);
    }
}

void TZirOvararIzaz::LoadVisualProps(const String& FileName) {
    // Only a regular file is read (no folder, pipe or device). A look is a
    // few kilobytes; a file far beyond that is no look file.
    std::string Bytes;
    // Only a failure to open the file is turned into the grid's exception. Any other exception
    // leaves as it is, and in each case the grid has not been changed yet.
    try {
        Bytes = ReadSettingsFile(FileName, persisted::MaxSettingsFileBytes, u"visual properties");
    } catch (const EFOpenError&) {
        throw EKelGridError(u"Cannot open file " + FileName);
    }

    // Every value is converted first; a bad one raises before anything of
    // the grid has changed.
    const TVisualProps P = ReadProps(TPropsReader(DecodeSettingsText(Bytes)));

    TControlLook* CL = ControlLook();
    // Kept apart because the selection colours are set again at the very end, after the look and
    // the selection style.
    auto ApplySelection = [&] {
        SetSelectionColor(P.Selection[0]);
        SetSelectionColorTo(P.Selection[1]);
        SetSelectionMirrorColor(P.Selection[2]);
        SetSelectionMirrorColorTo(P.Selection[3]);
        SetSelectionTextColor(P.Selection[4]);
    };
    // The settings read before the look.
    auto ApplyBeforeLook = [&] {
        SetColor(P.Color);
        // The qualified name calls the base class's setter directly, even if this class overrides
        // it.
        TZirOvararIzazCore::SetHintColor(P.HintColor);
        ApplySelection();
        SetURLColor(P.URLColor);
        SetURLShow(P.URLShow);
        SetURLShowInText(P.URLShowInText);
        SetScrollColor(P.ScrollColor);
        SetActiveRowColor(P.ActiveRowColor);
        SetActiveRowShow(P.ActiveRowShow);
        SetActiveCellShow(P.ActiveCellShow);
        // Changes the grid's existing font object in place; the fonts of the active cell and the
        // fixed cells are treated the same way.
        P.Font.Apply(Font());
        SetActiveCellColor(P.ActiveCellColor);
        SetActiveCellColorTo(P.ActiveCellColorTo);
        P.ActiveCellFont.Apply(ActiveCellFont());
        P.FixedFont.Apply(FixedFont());
        Balloon()->SetBackgroundColor(P.BalloonBackground);
        Balloon()->SetTextColor(P.BalloonText);
        Balloon()->SetTransparency(Byte(P.BalloonTransparency));
        Bands()->SetPrimaryColor(P.BandsPrimary);
        Bands()->SetSecondaryColor(P.BandsSecondary);
        Bands()->SetActive(P.BandsActive);
        SortSettings()->SetIndexColor(P.SortIndexColor);
        FloatingFooter()->SetColor(P.FloatingFooterColor);
        CL->SetCheckSize(P.CheckSize);
        CL->SetColor(P.LookColor);
        CL->SetCommentColor(P.CommentColor);
        // A name the table doesn't know leaves the present control style, rather than falling back
        // to the first one.
        if (P.ControlStyle) CL->SetControlStyle(ZirOvararIzaz::TControlStyle(*P.ControlStyle));
        CL->SetFixedGradientFrom(P.FixedGradientFrom);
        CL->SetFixedGradientTo(P.FixedGradientTo);
        CL->SetRadioSize(P.RadioSize);
        CL->SetFlatButton(P.FlatButton);
        CL->SetProgressBorderColor(P.ProgressBorderColor);
        CL->SetProgressXP(P.ProgressXP);
    };
    // This pass is the only one when the file names no known look.
    ApplyBeforeLook();
    if (P.Look) {
        // The look has to be written before the second pass: the other way round, its preset would
        // replace the file's colours and fonts for good.
        WriteLook(TGridLook(*P.Look));
        // The look's preset overwrote some of them (active-cell colours,
        // fonts, the control look): what the file holds wins.
        ApplyBeforeLook();
    }
    SearchFooter()->SetColor(P.SearchFooterColor);
    SearchFooter()->SetColorTo(P.SearchFooterColorTo);
    SetGridLineColor(P.GridLineColor);
    SetGridFixedLineColor(P.GridFixedLineColor);
    TGrouping* G = Grouping();
    G->SetHeaderColor(P.GroupHeaderColor);
    G->SetHeaderColorTo(P.GroupHeaderColorTo);
    G->SetHeaderTextColor(P.GroupHeaderTextColor);
    G->SetHeaderUnderline(P.GroupHeaderUnderline);
    G->SetHeaderLineColor(P.GroupHeaderLineColor);
    G->SetHeaderLineWidth(P.GroupHeaderLineWidth);
    G->SetSummaryColor(P.GroupSummaryColor);
    G->SetSummaryColorTo(P.GroupSummaryColorTo);
    G->SetSummaryTextColor(P.GroupSummaryTextColor);
    G->SetSummaryLine(P.GroupSummaryLine);
    G->SetSummaryLineColor(P.GroupSummaryLineColor);
    G->SetSummaryLineWidth(P.GroupSummaryLineWidth);
    TBackGround* B = BackGround();
    B->SetTop(P.BackGroundTop);
    B->SetLeft(P.BackGroundLeft);
    // As with the control style, an unknown name for the display or the cells keeps what the grid
    // has.
    if (P.BackGroundDisplay) B->SetDisplay(TBackGroundDisplay(*P.BackGroundDisplay));
    if (P.BackGroundCells) B->SetCells(TBackGroundCells(*P.BackGroundCells));
    B->SetColor(P.BackGroundColor);
    B->SetColorTo(P.BackGroundColorTo);
    // Without the gradient group the grid's DOV colours and selection style stay as they are, or
    // as the look's preset left them.
    if (P.HasGradient) {
        SetDOVGradientFrom(P.DOV[0]);
        SetDOVGradientTo(P.DOV[1]);
        SetDOVGradientMirrorTo(P.DOV[3]);
        SetDOVGradientMirrorFrom(P.DOV[2]);
        // The control look's fixed gradient follows the DOV colours as well. This replaces the
        // FixedGradientFrom and FixedGradientTo values applied earlier, so those two keys have a
        // lasting effect only in a file without DOVGradFrom.
        CL->SetFixedGradientFrom(P.DOV[0]);
        CL->SetFixedGradientTo(P.DOV[1]);
        CL->SetFixedGradientMirrorFrom(P.DOV[2]);
        CL->SetFixedGradientMirrorTo(P.DOV[3]);
        // The value was checked against the range from ssDefault to ssOffice2007 when it was read,
        // so the cast gives a listed style.
        if (P.SelectionStyle) SetSelectionStyle(TGridSelectionStyle(*P.SelectionStyle));
    }
    // The look preset above may have changed the selection colours.
    ApplySelection();
    // Whatever look the file named, the grid ends on glCustom, since its colours now come from the
    // file and may differ from any preset. The base class's setter is called by its qualified
    // name, and as the last step, after all the file's values are in place.
    TZirOvararIzazCore::SetLook(glCustom);
}

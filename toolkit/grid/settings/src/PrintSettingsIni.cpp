// The print-settings INI: one section, keys in a fixed order, integers in
// decimal, Booleans as "Y"/"N", enumerations by ordinal, a font as four keys
// and the title lines as one line with each break written "\n"; every text
// as IniTextValue.h writes it, so that it reads back exactly.

#include "grid/GridIniEncoding.h"
#include "grid/GridSettingsFile.h"
#include "grid/IniTextValue.h"
#include "grid/PersistedInteger.h"
#include "grid/PersistedText.h"
#include "grid/PrintSettings.h"
#include "rtl/Encoding.h"
#include "rtl/IniFile.h"

#include <algorithm>
#include <memory>

namespace {

// A length (spacing, margin, fixed size) beyond this, or a font size beyond
// persisted::FontSize, is damage: the page arithmetic could not hold it.
// Such a number, or one that is no integer, refuses the file whole; the
// writer keeps each within its bounds.
constexpr persisted::TBounds PrintLength{-100000, 100000};
// The longest text of a header or footer item (the title, the page
// number's prefix, suffix and separator, the date format), and of the title
// lines together. A line across a page holds a few hundred characters; a
// longer text is damage, which every page would measure and lay out anew.
// The writer cuts a longer one to the bound.
constexpr size_t MaxPrintText = 1024;
// A print-settings file is about a kilobyte; one past this is refused unread.
constexpr Int64 MaxPrintSettingsFileBytes = 1024 * 1024;

// A length or size is written within Range, where it reads back; a program
// may set one no page holds.
void WriteBounded(TCustomIniFile& Ini, const String& Section, const String& Key, Integer Value,
                  persisted::TBounds Range) {
    Ini.WriteInteger(Section, Key, std::clamp(Value, Range.Min, Range.Max));
}

// The number of Key, Default when the key is missing; a value that is no
// integer or lies out of Range raises EConvertError.
Integer ReadBounded(const TCustomIniFile& Ini, const String& Section, const String& Key, Integer Default,
                    persisted::TBounds Range) {
    if (!Ini.ValueExists(Section, Key)) return Default;
    return persisted::BoundedInteger(Ini.ReadString(Section, Key, u""), Range, Key);
}

// A text as a value that reads back exactly (IniTextValue.h); Default when
// the key is missing.
void WriteTextValue(TCustomIniFile& Ini, const String& Section, const String& Key, const String& Text,
                    persisted::TUnquotedValue Reading = persisted::TUnquotedValue::AsItStands) {
    Ini.WriteString(Section, Key, persisted::IniValueOfText(Text, Reading));
}

String ReadTextValue(const TCustomIniFile& Ini, const String& Section, const String& Key,
                     const String& Default,
                     persisted::TUnquotedValue Reading = persisted::TUnquotedValue::AsItStands) {
    return Ini.ValueExists(Section, Key)
               ? persisted::TextOfIniValue(Ini.ReadString(Section, Key, u""), Reading)
               : Default;
}

// A text is written cut to MaxPrintText characters, as it reads back.
void WriteText(TCustomIniFile& Ini, const String& Section, const String& Key, const String& Text) {
    WriteTextValue(Ini, Section, Key, persisted::CutText(Text, MaxPrintText));
}

// The text of Key, empty when missing; one past MaxPrintText raises
// EConvertError naming the key.
String ReadText(const TCustomIniFile& Ini, const String& Section, const String& Key) {
    return persisted::BoundedText(ReadTextValue(Ini, Section, Key, u""), MaxPrintText, Key);
}

// The title lines as the file keeps them: the list's text with one line
// feed after each line, as the lines read back (a line holding a break reads
// back as two), cut to MaxPrintText characters. A cut list keeps the break
// after its last line, as an uncut one has, so that saving the lines it
// loads gives the same text again.
String TitleLinesText(const TStringList& Lines) {
    TStringList AsRead;
    AsRead.SetText(Lines.Text());
    String Text;
    for (Integer i = 0; i < AsRead.Count(); ++i)
        Text += AsRead.Strings(i) + u"\n";
    if (persisted::UnitsOfFirst(Text, MaxPrintText) == Text.size()) return Text;
    String Cut = persisted::CutText(Text, MaxPrintText - 1);
    if (!Cut.empty() && Cut.back() != u'\n') Cut += u'\n';
    return Cut;
}

const String YesText = u"Y";
const String NoText = u"N";

void WriteYesNo(TCustomIniFile& Ini, const String& Section, const String& Key, bool Value) {
    Ini.WriteString(Section, Key, Value ? YesText : NoText);
}

// True only for exactly "Y"; a missing key reads as Default.
bool ReadYesNo(const TCustomIniFile& Ini, const String& Section, const String& Key, bool Default) {
    return Ini.ReadString(Section, Key, Default ? YesText : NoText) == YesText;
}

void WriteFont(TCustomIniFile& Ini, const String& Section, const String& Prefix, const TFont& Font) {
    WriteTextValue(Ini, Section, Prefix + u"Name", persisted::CutText(Font.Name(), persisted::MaxFontName));
    WriteBounded(Ini, Section, Prefix + u"Size", Font.Size(), persisted::FontSize);
    Ini.WriteInteger(Section, Prefix + u"Style", static_cast<Integer>(Font.Style().Mask()));
    Ini.WriteInteger(Section, Prefix + u"Color", Font.Color());
}

// The style becomes exactly the stored bits, so a stored style without bold
// clears the bold of the font read into. A name past the bound a font name
// may have raises EConvertError naming its key.
void ReadFont(const TCustomIniFile& Ini, const String& Section, const String& Prefix, TFont& Font) {
    Font.SetName(persisted::BoundedFontName(ReadTextValue(Ini, Section, Prefix + u"Name", u"Arial"),
                                            Prefix + u"Name"));
    Font.SetSize(ReadBounded(Ini, Section, Prefix + u"Size", 10, persisted::FontSize));
    const Integer Style = Ini.ReadInteger(Section, Prefix + u"Style", 0);
    Font.SetStyle(TFontStyles::FromMask(static_cast<UInt64>(Style) & 0xF));
    Font.SetColor(Ini.ReadInteger(Section, Prefix + u"Color", 0));
}

// Header and footer positions: 1 to 6, anything else none.
TPrintPosition ReadPosition(const TCustomIniFile& Ini, const String& Section, const String& Key) {
    const Integer Value = Ini.ReadInteger(Section, Key, 0);
    return Value >= 1 && Value <= 6 ? static_cast<TPrintPosition>(Value) : ppNone;
}

// An ordinal in 0..Last is taken; any other number keeps Current.
template <class E>
E ReadOrdinal(const TCustomIniFile& Ini, const String& Section, const String& Key, Integer Last, E Current) {
    const Integer Value = Ini.ReadInteger(Section, Key, 0);
    return Value >= 0 && Value <= Last ? static_cast<E>(Value) : Current;
}

} // namespace

void TPrintSettings::WriteTo(TCustomIniFile& Ini, const String& Section) const {
    WriteBounded(Ini, Section, u"ColumnSpacing", FColumnSpacing, PrintLength);
    WriteBounded(Ini, Section, u"RowSpacing", FRowSpacing, PrintLength);
    WriteBounded(Ini, Section, u"TitleSpacing", FTitleSpacing, PrintLength);
    WriteBounded(Ini, Section, u"FixedHeight", FFixedHeight, PrintLength);
    WriteBounded(Ini, Section, u"FixedWidth", FFixedWidth, PrintLength);
    WriteYesNo(Ini, Section, u"Centered", FCentered);
    WriteYesNo(Ini, Section, u"NoAutoSize", FNoAutoSize);
    WriteYesNo(Ini, Section, u"NoAutoSizeRow", FNoAutoSizeRow);
    WriteYesNo(Ini, Section, u"UseFixedHeight", FUseFixedHeight);
    WriteYesNo(Ini, Section, u"UseFixedWidth", FUseFixedWidth);
    WriteYesNo(Ini, Section, u"RepeatFixedRows", FRepeatFixedRows);
    WriteYesNo(Ini, Section, u"RepeatFixedCols", FRepeatFixedCols);
    WriteYesNo(Ini, Section, u"UseDisplFont", FUseDisplayFont);
    WriteYesNo(Ini, Section, u"UseDefOrientation", FUseDefaultOrientation);
    Ini.WriteInteger(Section, u"Borders", FBorders);
    Ini.WriteInteger(Section, u"BorderColor", FBorderColor);
    Ini.WriteInteger(Section, u"BorderStyle", FBorderStyle);
    Ini.WriteInteger(Section, u"Date", FDate);
    Ini.WriteInteger(Section, u"PageNr", FPageNr);
    Ini.WriteInteger(Section, u"Title", FTitle);
    Ini.WriteInteger(Section, u"Time", FTime);
    WriteText(Ini, Section, u"DateFormat", FDateFormat);
    WriteText(Ini, Section, u"TitleText", FTitleText);
    WriteBounded(Ini, Section, u"FooterSize", FFooterSize, PrintLength);
    WriteBounded(Ini, Section, u"HeaderSize", FHeaderSize, PrintLength);
    WriteBounded(Ini, Section, u"LeftSize", FLeftSize, PrintLength);
    WriteBounded(Ini, Section, u"RightSize", FRightSize, PrintLength);
    Ini.WriteInteger(Section, u"FitToPage", FFitToPage);
    WriteFont(Ini, Section, u"Font", *FFont);
    WriteFont(Ini, Section, u"FixedFont", *FFixedFont);
    WriteFont(Ini, Section, u"HeaderFont", *FHeaderFont);
    WriteFont(Ini, Section, u"FooterFont", *FFooterFont);
    WriteText(Ini, Section, u"PageNumSep", FPageNumSep);
    WriteText(Ini, Section, u"PageSuffix", FPageSuffix);
    WriteText(Ini, Section, u"PagePrefix", FPagePrefix);
    Ini.WriteInteger(Section, u"Orientation", FOrientation);
    WriteTextValue(Ini, Section, u"TitleLines", TitleLinesText(*FTitleLines),
                   persisted::TUnquotedValue::BreaksEscaped);
    WriteYesNo(Ini, Section, u"PrintGraphics", FPrintGraphics);
}

void TPrintSettings::ReadFrom(const TCustomIniFile& Ini, const String& Section) {
    // Read into a copy and applied whole: a refused section changes nothing.
    TPrintSettings Read;
    Read.Assign(this);
    Read.ReadKeys(Ini, Section);
    Assign(&Read);
}

void TPrintSettings::ReadKeys(const TCustomIniFile& Ini, const String& Section) {
    FColumnSpacing = ReadBounded(Ini, Section, u"ColumnSpacing", 20, PrintLength);
    FRowSpacing = ReadBounded(Ini, Section, u"RowSpacing", 20, PrintLength);
    FTitleSpacing = ReadBounded(Ini, Section, u"TitleSpacing", 20, PrintLength);
    FFixedHeight = ReadBounded(Ini, Section, u"FixedHeight", 0, PrintLength);
    FFixedWidth = ReadBounded(Ini, Section, u"FixedWidth", 0, PrintLength);
    FCentered = ReadYesNo(Ini, Section, u"Centered", true);
    FNoAutoSize = ReadYesNo(Ini, Section, u"NoAutoSize", false);
    FNoAutoSizeRow = ReadYesNo(Ini, Section, u"NoAutoSizeRow", false);
    FUseFixedHeight = ReadYesNo(Ini, Section, u"UseFixedHeight", false);
    FUseFixedWidth = ReadYesNo(Ini, Section, u"UseFixedWidth", false);
    FRepeatFixedRows = ReadYesNo(Ini, Section, u"RepeatFixedRows", false);
    FRepeatFixedCols = ReadYesNo(Ini, Section, u"RepeatFixedCols", false);
    FUseDisplayFont = ReadYesNo(Ini, Section, u"UseDisplFont", false);
    FUseDefaultOrientation = ReadYesNo(Ini, Section, u"UseDefOrientation", false);
    FDateFormat = ReadText(Ini, Section, u"DateFormat");
    FTitleText = ReadText(Ini, Section, u"TitleText");
    FFooterSize = ReadBounded(Ini, Section, u"FooterSize", 100, PrintLength);
    FHeaderSize = ReadBounded(Ini, Section, u"HeaderSize", 100, PrintLength);
    FLeftSize = ReadBounded(Ini, Section, u"LeftSize", 100, PrintLength);
    FRightSize = ReadBounded(Ini, Section, u"RightSize", 100, PrintLength);
    FPageNumSep = ReadText(Ini, Section, u"PageNumSep");
    FPageSuffix = ReadText(Ini, Section, u"PageSuffix");
    FPagePrefix = ReadText(Ini, Section, u"PagePrefix");
    FPrintGraphics = ReadYesNo(Ini, Section, u"PrintGraphics", false);
    FBorders = ReadOrdinal(Ini, Section, u"Borders", pbCustom, FBorders);
    FBorderStyle = ReadOrdinal(Ini, Section, u"BorderStyle", psInsideFrame, FBorderStyle);
    FBorderColor = Ini.ReadInteger(Section, u"BorderColor", 0);
    FDate = ReadPosition(Ini, Section, u"Date");
    FPageNr = ReadPosition(Ini, Section, u"PageNr");
    FTitle = ReadPosition(Ini, Section, u"Title");
    FTime = ReadPosition(Ini, Section, u"Time");
    FFitToPage = ReadOrdinal(Ini, Section, u"FitToPage", fpCustom, FFitToPage);
    ReadFont(Ini, Section, u"Font", *FFont);
    ReadFont(Ini, Section, u"FixedFont", *FFixedFont);
    ReadFont(Ini, Section, u"HeaderFont", *FHeaderFont);
    ReadFont(Ini, Section, u"FooterFont", *FFooterFont);
    // Bounded as the lines stand, each break one character: a break is
    // written as two, and what was saved is read back.
    FTitleLines->SetText(persisted::BoundedText(
        ReadTextValue(Ini, Section, u"TitleLines", u"", persisted::TUnquotedValue::BreaksEscaped),
        MaxPrintText, u"TitleLines"));
    FOrientation = ReadOrdinal(Ini, Section, u"Orientation", poLandscape, FOrientation);
}

void TPrintSettings::SaveToIni(const String& Key, const String& Section) const {
    const std::unique_ptr<TMemIniFile> Ini =
        ReadGridIniFile(Key, MaxPrintSettingsFileBytes, u"print settings");
    WriteTo(*Ini, Section);
    // Written anew in UTF-8 without a byte-order mark, whatever the file
    // was in before.
    TStringList Lines;
    Ini->GetStrings(Lines);
    TMemIniFile Output(String(), &GridIniEncoding());
    Output.SetStrings(Lines);
    Output.Rename(Key, false);
    Output.UpdateFile();
}

void TPrintSettings::LoadFromIni(const String& Key, const String& Section) {
    const std::unique_ptr<TMemIniFile> Ini =
        ReadGridIniFile(Key, MaxPrintSettingsFileBytes, u"print settings");
    persisted::ReadingSection(Key, Section, [&] { ReadFrom(*Ini, Section); });
}

/*
 * Supplies the plain values that the image, region, font and start-up declarations pass to each
 * other, and the base class that remembers their failures. Records are simple aggregates with zero
 * defaults; the enumerations have fixed underlying types, so flag values travel as ordinary
 * integers. A wrapper method reports through SetStatus, which returns the status and stores a
 * failure in lastResult until GetLastStatus collects it. JSON calls take another path: the base
 * class forwards them to one shared persistence object, which must be installed before the first
 * such call.
 */
#pragma once
// The vocabulary of the GDI+-style 2-D classes: status codes, records,
// enumerations under their GDI+ names and values, ARGB colours and the base
// class of every wrapper object with its status rule.

#include "rtl/Object.h"
#include "rtl/Stream.h"
#include "rtl/TypeInfo.h"
#include "rtl/Types.h"

#include <cstdint>
#include <vector>

enum Status : Integer {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20,
};
using TStatus = Status;

// Alpha in bits 24-31, red 16-23, green 8-15, blue 0-7.
using ARGB = Cardinal;

struct TGPPointF {
    Single X = 0, Y = 0;
};
struct TGPPoint {
    Integer X = 0, Y = 0;
};
struct TGPRectF {
    Single X = 0, Y = 0, Width = 0, Height = 0;
};
struct TGPRect {
    Integer X = 0, Y = 0, Width = 0, Height = 0;
};
struct TGPSizeF {
    Single Width = 0, Height = 0;
};

// The modes differ where outlines overlap. With two nested rectangles drawn in the same direction,
// alternate leaves the inner one as a hole (two crossings, an even number), while winding fills it
// (winding number 2, not zero).
enum FillMode : Integer { FillModeAlternate, FillModeWinding };
// A point is 1/72 inch and a document unit 1/300 inch, so a size needs a resolution before it
// becomes pixels: 12 points at 96 dots per inch are 12 / 72 * 96 = 16 pixels.
enum Unit_ : Integer { UnitWorld, UnitDisplay, UnitPixel, UnitPoint, UnitInch, UnitDocument, UnitMillimeter };
enum DashStyle : Integer {
    DashStyleSolid,
    DashStyleDash,
    DashStyleDot,
    DashStyleDashDot,
    DashStyleDashDotDot,
    DashStyleCustom
};
// The flips work as bits: FlipX is 1, FlipY is 2 and FlipXY is 3, both together. Clamp (4) is a
// separate case without repetition.
enum WrapMode : Integer {
    WrapModeTile,
    WrapModeTileFlipX,
    WrapModeTileFlipY,
    WrapModeTileFlipXY,
    WrapModeClamp
};
enum LinearGradientMode : Integer {
    LinearGradientModeHorizontal,
    LinearGradientModeVertical,
    LinearGradientModeForwardDiagonal,
    LinearGradientModeBackwardDiagonal
};
enum CombineMode : Integer {
    CombineModeReplace,
    CombineModeIntersect,
    CombineModeUnion,
    CombineModeXor,
    CombineModeExclude,
    CombineModeComplement
};
// With row vectors, a prepended operation acts before the existing ones and an appended one after
// them. For a matrix that moves by 10 and is then given a scale of 2, x = 1 becomes 1 * 2 + 10 =
// 12 when prepended, but (1 + 10) * 2 = 22 when appended.
enum MatrixOrder : Integer { MatrixOrderPrepend, MatrixOrderAppend };
enum TextRenderingHint : Integer {
    TextRenderingHintSystemDefault,
    TextRenderingHintSingleBitPerPixelGridFit,
    TextRenderingHintSingleBitPerPixel,
    TextRenderingHintAntiAliasGridFit,
    TextRenderingHintAntiAlias,
    TextRenderingHintClearTypeGridFit
};
enum StringAlignment : Integer { StringAlignmentNear, StringAlignmentCenter, StringAlignmentFar };
enum StringTrimming : Integer {
    StringTrimmingNone,
    StringTrimmingCharacter,
    StringTrimmingWord,
    StringTrimmingEllipsisCharacter,
    StringTrimmingEllipsisWord,
    StringTrimmingEllipsisPath
};
enum HotkeyPrefix : Integer { HotkeyPrefixNone, HotkeyPrefixShow, HotkeyPrefixHide };
// Starting at -1 for Invalid makes Default 0, here and in the next three enumerations, so a zeroed
// setting means the default mode and not an invalid one.
enum SmoothingMode : Integer {
    SmoothingModeInvalid = -1,
    SmoothingModeDefault,
    SmoothingModeHighSpeed,
    SmoothingModeHighQuality,
    SmoothingModeNone,
    SmoothingModeAntiAlias
};
enum PixelOffsetMode : Integer {
    PixelOffsetModeInvalid = -1,
    PixelOffsetModeDefault,
    PixelOffsetModeHighSpeed,
    PixelOffsetModeHighQuality,
    PixelOffsetModeNone,
    PixelOffsetModeHalf
};
enum CompositingQuality : Integer {
    CompositingQualityInvalid = -1,
    CompositingQualityDefault,
    CompositingQualityHighSpeed,
    CompositingQualityHighQuality,
    CompositingQualityGammaCorrected,
    CompositingQualityAssumeLinear
};
enum InterpolationMode : Integer {
    InterpolationModeInvalid = -1,
    InterpolationModeDefault,
    InterpolationModeLowQuality,
    InterpolationModeHighQuality,
    InterpolationModeBilinear,
    InterpolationModeBicubic,
    InterpolationModeNearestNeighbor,
    InterpolationModeHighQualityBilinear,
    InterpolationModeHighQualityBicubic
};
enum LineCap : Integer { LineCapFlat = 0, LineCapSquare = 1, LineCapRound = 2, LineCapTriangle = 3 };
// Value 1 is left out because dashes have no square cap; the remaining values equal those of the
// matching LineCap entries.
enum DashCap : Integer { DashCapFlat = 0, DashCapRound = 2, DashCapTriangle = 3 };
enum LineJoin : Integer { LineJoinMiter, LineJoinBevel, LineJoinRound, LineJoinMiterClipped };
// Values 0 to 4 run in the same order as BrushType, so the two lists must stay in step; Unknown
// lies outside that range.
enum PenType : Integer {
    PenTypeSolidColor = 0,
    PenTypeHatchFill,
    PenTypeTextureFill,
    PenTypePathGradient,
    PenTypeLinearGradient,
    PenTypeUnknown = -1
};
enum BrushType : Integer {
    BrushTypeSolidColor,
    BrushTypeHatchFill,
    BrushTypeTextureFill,
    BrushTypePathGradient,
    BrushTypeLinearGradient
};
enum ImageType : Integer { ImageTypeUnknown, ImageTypeBitmap, ImageTypeMetafile };
// The first five entries are the real categories. Count is therefore 5, the size of a table
// indexed by category, and neither Count nor Any is an index into such a table.
enum ColorAdjustType : Integer {
    ColorAdjustTypeDefault,
    ColorAdjustTypeBitmap,
    ColorAdjustTypeBrush,
    ColorAdjustTypePen,
    ColorAdjustTypeText,
    ColorAdjustTypeCount,
    ColorAdjustTypeAny
};

// Continues the LineCap values in a type of its own, so passing one as a LineCap takes a cast. The
// mask tells anchors from plain caps: 0x14 & 0xF0 is 0x10 for the arrow, while LineCapRound (2)
// gives 0. Custom (0xFF) gives 0xF0, so test for it separately.
enum LineCapAnchor : Integer {
    LineCapNoAnchor = 0x10,
    LineCapSquareAnchor = 0x11,
    LineCapRoundAnchor = 0x12,
    LineCapDiamondAnchor = 0x13,
    LineCapArrowAnchor = 0x14,
    LineCapCustom = 0xFF,
    LineCapAnchorMask = 0xF0
};
enum CustomLineCapType : Integer { CustomLineCapTypeDefault, CustomLineCapTypeAdjustableArrow };

// The numbers come from position, so inserting an entry renumbers those after it. Total is 53,
// which makes Max 52; LargeGrid is a second name for Cross (4), so a switch cannot have a case for
// both.
enum HatchStyle : Integer {
    HatchStyleHorizontal,
    HatchStyleVertical,
    HatchStyleForwardDiagonal,
    HatchStyleBackwardDiagonal,
    HatchStyleCross,
    HatchStyleDiagonalCross,
    HatchStyle05Percent,
    HatchStyle10Percent,
    HatchStyle20Percent,
    HatchStyle25Percent,
    HatchStyle30Percent,
    HatchStyle40Percent,
    HatchStyle50Percent,
    HatchStyle60Percent,
    HatchStyle70Percent,
    HatchStyle75Percent,
    HatchStyle80Percent,
    HatchStyle90Percent,
    HatchStyleLightDownwardDiagonal,
    HatchStyleLightUpwardDiagonal,
    HatchStyleDarkDownwardDiagonal,
    HatchStyleDarkUpwardDiagonal,
    HatchStyleWideDownwardDiagonal,
    HatchStyleWideUpwardDiagonal,
    HatchStyleLightVertical,
    HatchStyleLightHorizontal,
    HatchStyleNarrowVertical,
    HatchStyleNarrowHorizontal,
    HatchStyleDarkVertical,
    HatchStyleDarkHorizontal,
    HatchStyleDashedDownwardDiagonal,
    HatchStyleDashedUpwardDiagonal,
    HatchStyleDashedHorizontal,
    HatchStyleDashedVertical,
    HatchStyleSmallConfetti,
    HatchStyleLargeConfetti,
    HatchStyleZigZag,
    HatchStyleWave,
    HatchStyleDiagonalBrick,
    HatchStyleHorizontalBrick,
    HatchStyleWeave,
    HatchStylePlaid,
    HatchStyleDivot,
    HatchStyleDottedGrid,
    HatchStyleDottedDiamond,
    HatchStyleShingle,
    HatchStyleTrellis,
    HatchStyleSphere,
    HatchStyleSmallGrid,
    HatchStyleSmallCheckerBoard,
    HatchStyleLargeCheckerBoard,
    HatchStyleOutlinedDiamond,
    HatchStyleSolidDiamond,
    HatchStyleTotal,
    HatchStyleLargeGrid = HatchStyleCross,
    HatchStyleMin = HatchStyleHorizontal,
    HatchStyleMax = HatchStyleTotal - 1
};

// SourceOver blends by the source's alpha; SourceCopy replaces the destination, alpha included, so
// a transparent source erases what was there.
enum CompositingMode : Integer { CompositingModeSourceOver, CompositingModeSourceCopy };
enum CoordinateSpace : Integer { CoordinateSpaceWorld, CoordinateSpacePage, CoordinateSpaceDevice };
enum WarpMode : Integer { WarpModePerspective, WarpModeBilinear };
enum PenAlignment : Integer { PenAlignmentCenter, PenAlignmentInset };
enum FlushIntention : Integer { FlushIntentionFlush, FlushIntentionSync };
enum StringDigitSubstitute : Integer {
    StringDigitSubstituteUser,
    StringDigitSubstituteNone,
    StringDigitSubstituteNational,
    StringDigitSubstituteTraditional
};
// Only eight results are distinct: the low two bits count clockwise quarter turns and bit 2 adds a
// horizontal flip after them. A vertical flip equals a half turn plus a horizontal flip, so
// Rotate90FlipY is 90 + 180 = 270 degrees with FlipX, value 7. The aliases share values, so a
// switch may name each value just once.
enum RotateFlipType : Integer {
    RotateNoneFlipNone = 0,
    Rotate90FlipNone = 1,
    Rotate180FlipNone = 2,
    Rotate270FlipNone = 3,
    RotateNoneFlipX = 4,
    Rotate90FlipX = 5,
    Rotate180FlipX = 6,
    Rotate270FlipX = 7,
    RotateNoneFlipY = Rotate180FlipX,
    Rotate90FlipY = Rotate270FlipX,
    Rotate180FlipY = RotateNoneFlipX,
    Rotate270FlipY = Rotate90FlipX,
    RotateNoneFlipXY = Rotate180FlipNone,
    Rotate90FlipXY = Rotate270FlipNone,
    Rotate180FlipXY = RotateNoneFlipNone,
    Rotate270FlipXY = Rotate90FlipNone
};

// A 5x5 matrix over (red, green, blue, alpha, 1) as a row vector.
struct ColorMatrix {
    // Indexed as m[input][output]; the last row is added as an offset. With m[4][0] = 0.2, red
    // rises by 0.2 on the 0..1 scale, or 51 of 255. The default is all zeros, not the identity:
    // set the diagonal to 1 for a matrix that changes nothing.
    Single m[5][5] = {};
};
enum ColorMatrixFlags : Integer {
    ColorMatrixFlagsDefault,
    ColorMatrixFlagsSkipGrays,
    ColorMatrixFlagsAltGray
};
// These are indices, not bits, despite the name: M | Y is 1 | 2 = 3, which is K. Pass one channel
// at a time.
enum ColorChannelFlags : Integer {
    ColorChannelFlagsC,
    ColorChannelFlagsM,
    ColorChannelFlagsY,
    ColorChannelFlagsK,
    ColorChannelFlagsLast
};
struct ColorMap {
    ARGB oldColor = 0;
    ARGB newColor = 0;
};
enum : Cardinal { PaletteFlagsHasAlpha = 1, PaletteFlagsGrayScale = 2, PaletteFlagsHalftone = 4 };
// A palette record: Count entries follow the header (the array is declared
// with one entry; the record is allocated for Count).
struct ColorPalette {
    Cardinal Flags = 0;
    Cardinal Count = 0;
    // A record for n entries takes sizeof(ColorPalette) + (n - 1) * sizeof(ARGB) bytes: for 256
    // entries, 12 + 255 * 4 = 1032. Handle n = 0 apart, since n - 1 wraps around in unsigned
    // arithmetic.
    ARGB Entries[1] = {};
};

// Called during long image operations; answering true stops them.
using ImageAbort = bool (*)(void* callbackData);
using DrawImageAbort = ImageAbort;
using GetThumbnailImageAbort = ImageAbort;

struct TCharacterRange {
    Integer First = 0;
    Integer Length = 0;
};

// Bits to be combined: read and write together are 3. With UserInputBuf the caller must set Scan0
// and Stride in the BitmapData before locking.
enum ImageLockMode : Cardinal {
    ImageLockModeRead = 1,
    ImageLockModeWrite = 2,
    ImageLockModeUserInputBuf = 4
};
struct BitmapData {
    Cardinal Width = 0;
    Cardinal Height = 0;
    // Bytes from one row to the next: row y starts at Scan0 + y * Stride. Don't compute it from
    // the width alone, as rows may be padded: 5 pixels of 24 bits take 15 bytes, but 16 when rows
    // are aligned to 4.
    Integer Stride = 0;
    // Holds a pixel format value. Inside this record the member's name hides the type alias of the
    // same name, which is declared further down.
    Integer PixelFormat = 0;
    void* Scan0 = nullptr;
    std::uintptr_t Reserved = 0;
};

enum : Word {
    PropertyTagTypeByte = 1,
    PropertyTagTypeASCII = 2,
    PropertyTagTypeShort = 3,
    PropertyTagTypeLong = 4,
    PropertyTagTypeRational = 5,
    PropertyTagTypeUndefined = 7,
    PropertyTagTypeSLONG = 9,
    PropertyTagTypeSRational = 10
};
enum : Cardinal { PropertyTagFrameDelay = 0x5100, PropertyTagLoopCount = 0x5101 };
struct PropertyItem {
    Cardinal id = 0;
    // Counts bytes, not elements: three values of PropertyTagTypeShort give 6.
    Cardinal length = 0; // bytes of value
    Word type = 0;
    // Just a pointer, so a plain copy of the record shares the value's bytes and is usable only as
    // long as they live.
    void* value = nullptr;
};

// Font style bits.
enum : Integer {
    // Combine and test these as bits. Bold with underline is 5, so comparing a style with
    // FontStyleBold would miss it, while style & FontStyleBold finds it.
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleBoldItalic = 3,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8
};

// String format flags.
enum : Integer {
    StringFormatFlagsDirectionRightToLeft = 0x0001,
    StringFormatFlagsDirectionVertical = 0x0002,
    StringFormatFlagsNoFitBlackBox = 0x0004,
    StringFormatFlagsDisplayFormatControl = 0x0020,
    StringFormatFlagsNoFontFallback = 0x0400,
    StringFormatFlagsMeasureTrailingSpaces = 0x0800,
    StringFormatFlagsNoWrap = 0x1000,
    StringFormatFlagsLineLimit = 0x2000,
    StringFormatFlagsNoClip = 0x4000
};

// Pixel formats: bits 8-15 hold the depth; 0x10000 marks a palette, 0x40000
// an alpha channel.
using PixelFormat = Integer;
// Indexed, GDI, Alpha and PAlpha are single marks, not complete formats. The depth is (format >>
// 8) & 0xFF: 0x0026200A gives 0x20, 32 bits, and contains the 0x40000 alpha mark. PAlpha marks
// colours already multiplied by alpha: full red at alpha 128 is stored as red 128, not 255.
enum : PixelFormat {
    PixelFormatUndefined = 0,
    PixelFormatIndexed = 0x00010000,
    PixelFormatGDI = 0x00020000,
    PixelFormatAlpha = 0x00040000,
    PixelFormatPAlpha = 0x00080000,
    PixelFormat1bppIndexed = 0x00030101,
    PixelFormat4bppIndexed = 0x00030402,
    PixelFormat8bppIndexed = 0x00030803,
    PixelFormat16bppGrayScale = 0x00101004,
    PixelFormat16bppRGB555 = 0x00021005,
    PixelFormat16bppRGB565 = 0x00021006,
    PixelFormat16bppARGB1555 = 0x00061007,
    PixelFormat24bppRGB = 0x00021808,
    PixelFormat32bppRGB = 0x00022009,
    PixelFormat32bppARGB = 0x0026200A,
    PixelFormat32bppPARGB = 0x000E200B
};

// The raw-format identifiers of decoded images.
struct TGUID {
    Cardinal D1 = 0;
    Word D2 = 0, D3 = 0;
    Byte D4[8] = {};
    // Compares every field, with D4 byte by byte, so identifiers match only when all 16 bytes do.
    friend bool operator==(const TGUID&, const TGUID&) = default;
};
// B96B3CAx-0728-11D3-9D7B-0000F81EF32E with x the format's own digit.
TGUID ImageFormatGuid(Cardinal head);
// The argument is the whole first field, because the numbering carries into the next digit after
// PNG (0xAF to 0xB0). Initialised through a function not declared constexpr, these cannot be used
// in constant expressions, unlike the constexpr identifiers below.
inline const TGUID ImageFormatUndefined = ImageFormatGuid(0xB96B3CA9);
inline const TGUID ImageFormatMemoryBMP = ImageFormatGuid(0xB96B3CAA);
inline const TGUID ImageFormatBMP = ImageFormatGuid(0xB96B3CAB);
inline const TGUID ImageFormatEMF = ImageFormatGuid(0xB96B3CAC);
inline const TGUID ImageFormatWMF = ImageFormatGuid(0xB96B3CAD);
inline const TGUID ImageFormatJPEG = ImageFormatGuid(0xB96B3CAE);
inline const TGUID ImageFormatPNG = ImageFormatGuid(0xB96B3CAF);
inline const TGUID ImageFormatGIF = ImageFormatGuid(0xB96B3CB0);
inline const TGUID ImageFormatTIFF = ImageFormatGuid(0xB96B3CB1);
inline const TGUID ImageFormatEXIF = ImageFormatGuid(0xB96B3CB2);
inline const TGUID ImageFormatIcon = ImageFormatGuid(0xB96B3CB5);

// Encoders, by class identifier: 557CF40x-1A04-11D3-9A73-0000F81EF32E.
TGUID EncoderClsid(Cardinal head);
// Encoder identifiers have the same type as the ImageFormat ones but different values, so the
// compiler accepts an ImageFormat constant where Save wants an encoder.
inline const TGUID EncoderClsidBMP = EncoderClsid(0x557CF400);
inline const TGUID EncoderClsidJPEG = EncoderClsid(0x557CF401);
inline const TGUID EncoderClsidGIF = EncoderClsid(0x557CF402);
inline const TGUID EncoderClsidTIFF = EncoderClsid(0x557CF405);
inline const TGUID EncoderClsidPNG = EncoderClsid(0x557CF406);

// Encoder parameter categories and frame dimensions.
inline constexpr TGUID EncoderQuality{0x1D5BE4B5, 0xFA4A, 0x452D, {0x9C, 0xDD, 0x5D, 0xB3, 0x51, 0x05, 0xE7, 0xEB}};
inline constexpr TGUID EncoderColorDepth{
    0x66087055, 0xAD66, 0x4C7C, {0x9A, 0x18, 0x38, 0xA2, 0x31, 0x0B, 0x83, 0x37}};
inline constexpr TGUID EncoderTransformation{
    0x8D0EB2D1, 0xA58E, 0x4EA8, {0xAA, 0x14, 0x10, 0x80, 0x74, 0xB7, 0xB6, 0xF9}};
// Time counts the frames of an animation, Page the pages of a multi-page document.
inline constexpr TGUID FrameDimensionTime{
    0x6AEDBD6D, 0x3FB5, 0x418A, {0x83, 0xA6, 0x7F, 0x45, 0x22, 0x9D, 0xC8, 0x72}};
inline constexpr TGUID FrameDimensionPage{
    0x7462DC86, 0x6180, 0x4C7E, {0x8E, 0x3F, 0xEE, 0x73, 0x33, 0xA7, 0xA4, 0x83}};

// Agrees with the property tag types for 1 to 5 and 7; 6 and 8 are ranges, which those types lack.
enum EncoderParameterValueType : Cardinal {
    EncoderParameterValueTypeByte = 1,
    EncoderParameterValueTypeASCII = 2,
    EncoderParameterValueTypeShort = 3,
    EncoderParameterValueTypeLong = 4,
    EncoderParameterValueTypeRational = 5,
    EncoderParameterValueTypeLongRange = 6,
    EncoderParameterValueTypeUndefined = 7,
    EncoderParameterValueTypeRationalRange = 8
};
struct EncoderParameter {
    TGUID Guid;
    // Counts elements, not bytes, unlike PropertyItem's length: a single Long quality value has
    // NumberOfValues 1 and Value pointing at that integer.
    Cardinal NumberOfValues = 0;
    Cardinal Type = 0;
    void* Value = nullptr;
};
// Count parameters follow (the array is declared with one entry).
struct EncoderParameters {
    Cardinal Count = 0;
    // Room for one parameter is built in, but Count starts at 0, so set it to 1 after filling the
    // entry. More entries need a larger allocation.
    EncoderParameter Parameter[1];
};

// Follows the order of the ImageFormat identifiers, but don't derive one from the other by
// subtraction: counted from Undefined, PNG is 6 in both, while the icon is 12 there and 10 here.
enum TGPImageFormat : Integer {
    ifUndefined,
    ifMemoryBMP,
    ifBMP,
    ifEMF,
    ifWMF,
    ifJPEG,
    ifPNG,
    ifGIF,
    ifTIFF,
    ifEXIF,
    ifIcon
};

// Colour and record builders.
constexpr ARGB ComposeARGB(Byte a, Byte r, Byte g, Byte b) {
    // Each byte is widened to ARGB before the shift; otherwise it would be promoted to a signed
    // int, and an alpha of 128 or more would reach the sign bit. ComposeARGB(255, 0x12, 0x34,
    // 0x56) gives 0xFF123456.
    return (ARGB(a) << 24) | (ARGB(r) << 16) | (ARGB(g) << 8) | ARGB(b);
}
constexpr ARGB OpaqueARGB(Byte r, Byte g, Byte b) {
    return ComposeARGB(255, r, g, b);
}
constexpr Byte ARGBRed(ARGB c) {
    // The cast to Byte drops the higher channels: 0xFF123456 >> 16 is 0xFF12, which leaves 0x12.
    return Byte(c >> 16);
}
constexpr Byte ARGBGreen(ARGB c) {
    return Byte(c >> 8);
}
constexpr Byte ARGBBlue(ARGB c) {
    return Byte(c);
}
constexpr Byte ARGBAlpha(ARGB c) {
    return Byte(c >> 24);
}
// A TColor (system colours resolved; red in its low byte) with the alpha.
ARGB ColorToARGB(Byte alpha, TColor color);
// Converting needs more than a cast, as the two types keep red and blue in opposite places:
// 0x0000FF is red as a TColor but blue in ARGB.
ARGB ColorToOpaqueARGB(TColor color);
inline TGPPoint GPPoint(Integer x, Integer y) {
    return {x, y};
}
inline TGPPointF GPPointF(Single x, Single y) {
    return {x, y};
}
// The last two arguments are extents, not the far corner: GPRect(10, 20, 30, 40) reaches x = 40
// and y = 60.
inline TGPRect GPRect(Integer x, Integer y, Integer width, Integer height) {
    return {x, y, width, height};
}
inline TGPRectF GPRectF(Single x, Single y, Single width, Single height) {
    return {x, y, width, height};
}

// The JSON persistence of the wrapper objects. It lives in the drawing
// layer above, which installs itself here when it is linked in; the JSON
// members of TGdiplusBase hand the object to it.
class IGdiplusJSONPersistence {
public:
    virtual String ToJSON(TObject* object) = 0;
    virtual String ToJSON(TObject* object, const std::vector<String>& excludedProperties) = 0;
    virtual void FromJSON(TObject* object, const String& value) = 0;
    virtual void Log(TObject* object) = 0;
    virtual void SaveToJSONFile(TObject* object, const String& fileName) = 0;
    virtual void LoadFromJSONFile(TObject* object, const String& fileName) = 0;
    virtual void SaveToJSONStream(TObject* object, TStream* stream) = 0;
    virtual void LoadFromJSONStream(TObject* object, TStream* stream) = 0;

protected:
    // Protected and not virtual, so nobody can delete the persistence through this interface; its
    // lifetime stays with whoever installed it.
    ~IGdiplusJSONPersistence() = default;
};
// The object must outlive its use here, since later JSON calls on any wrapper go to it.
void SetGdiplusJSONPersistence(IGdiplusJSONPersistence* persistence);
// The installed persistence; raises EInvalidOperation "JSON persistence is
// not available" when none is.
IGdiplusJSONPersistence& GdiplusJSONPersistence();

// The base of every wrapper object: the status field and its rule. A status
// other than Ok is kept until GetLastStatus reads and clears it.
class TGdiplusBase : public TObject {
    RTL_CLASS(TGdiplusBase)
public:
    // Reading clears: after a failure the first call returns it and a second returns Ok, so keep
    // the result if it is needed twice. It is not virtual, and TGPStringFormat has its own version
    // over lastError, so ask such an object through its own type.
    Status GetLastStatus() {
        const Status s = lastResult;
        lastResult = Ok;
        return s;
    }

    Status lastResult = Ok;

    // The JSON members of the drawing layer's classes.
    String ToJSON() { return GdiplusJSONPersistence().ToJSON(this); }
    // Like the other JSON members, this raises EInvalidOperation when no persistence is installed.
    String ToJSON(const std::vector<String>& excludedProperties) {
        return GdiplusJSONPersistence().ToJSON(this, excludedProperties);
    }
    void FromJSON(const String& value) { GdiplusJSONPersistence().FromJSON(this, value); }
    void Log() { GdiplusJSONPersistence().Log(this); }
    void SaveToJSONFile(const String& fileName) { GdiplusJSONPersistence().SaveToJSONFile(this, fileName); }
    void LoadFromJSONFile(const String& fileName) { GdiplusJSONPersistence().LoadFromJSONFile(this, fileName); }
    void SaveToJSONStream(TStream* stream) { GdiplusJSONPersistence().SaveToJSONStream(this, stream); }
    void LoadFromJSONStream(TStream* stream) { GdiplusJSONPersistence().LoadFromJSONStream(this, stream); }
    String JSON() { return ToJSON(); }
    void SetJSON(const String& value) { FromJSON(value); }

protected:
    // Ok never erases a stored failure, but a later failure replaces an earlier one:
    // InvalidParameter, Ok, WrongState leaves WrongState. The argument is returned unchanged, so a
    // method can end with return SetStatus(...).
    Status SetStatus(Status status) {
        if (status != Ok) lastResult = status;
        return status;
    }
};

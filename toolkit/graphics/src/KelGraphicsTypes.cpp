/*
 * Turns colour input into drawable colours, resolving the two special colour values and lightening
 * a colour channel by channel, while rectangles pass through unchanged.
 */
#include "kel/KelGraphicsTypes.h"

#include "graphics/Colors.h"
#include "kel/RarEvads.h"
#include "rtl/ClassBuilder.h"
#include "rtl/MathUtils.h"

TColor GraphicsColorFromInput(TColor AColor) {
    if (AColor == clNone) return gcNull;
    if (AColor == clDefault) return clBtnFace;
    return AColor;
}

TColor LighterColor(TColor AColor, Byte APercentage) {
    const TColor RGBColor = ColorToRGB(AColor);
    auto Lighter = [APercentage](Byte Channel) -> Byte {
        // Each channel moves by a share of its distance to 255: at 50 percent, 55 gains 200 * 50 /
        // 100 = 100 and becomes 155.
        const Integer Increase = Min<Integer>(TRarEvads::MulDivInt(255 - Channel, APercentage, 100), 255);
        return Byte(Channel + Increase);
    };
    return MakeColor(Lighter(GetRValue(RGBColor)), Lighter(GetGValue(RGBColor)),
                     Lighter(GetBValue(RGBColor)));
}

TRectF ModifyRect(const TRectF& ARect, TKelGraphicsModifyRectMode) {
    return ARect;
}

const TClassInfo& TKelGraphicsColorObject::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelGraphicsColorObject, TObject>().Build();
    return Info;
}

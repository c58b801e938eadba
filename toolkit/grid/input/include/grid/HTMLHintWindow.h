#pragma once
// THTMLHintWindow: a hint window that shows the grid's mini-HTML (or a
// "|\"-encoded wide text) and sizes itself to it. TNoActiveForm: a pop-up
// form that never takes the activation from the form under it (hover
// buttons, the floating picture of a moved selection).

#include "vcl/Forms.h"

class TCustomImageList;
class TPictureContainer;

class THTMLHintWindow : public TCustomHintWindow {
    RTL_CLASS(THTMLHintWindow)
public:
    explicit THTMLHintWindow(TComponent* AOwner);
    // Margins around the measured text: 16 across (8 for a wide text), 4 down.
    static constexpr Integer HorzMargin = 16;
    static constexpr Integer WideHorzMargin = 8;
    static constexpr Integer VertMargin = 4;
    // The width the markup is laid out in when the window shows.
    static constexpr Integer LayoutWidth = 1008;

    // The measured text size (without margins), width by height.
    TRect CalcHintRect(Integer MaxWidth, const String& AHint, void* AData) override;
    // Measures the hint from Rect's top left, takes the size plus margins,
    // moves inside the nearest monitor (2 pixels from its right and bottom
    // edges) and shows topmost without activation.
    void ActivateHint(const TRect& Rect, const String& AHint) override;
    // AData, when it is a string grid, gives its images and pictures.
    void ActivateHintData(const TRect& Rect, const String& AHint, void* AData) override;

    Integer TextWidth() const { return FTextWidth; }
    Integer TextHeight() const { return FTextHeight; }
    const String& WideCaption() const { return FWideCaption; }
    TCustomImageList* Images() const { return FImages; }
    TPictureContainer* PictureContainer() const { return FPictureContainer; }

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    void WndProc(TMessage& Message) override;

private:
    // The hint's size in the layout width; a wide text decodes into
    // FWideCaption and answers true.
    TSize Measure(const String& AHint, Integer Width, bool& Wide);

    TCustomImageList* FImages = nullptr;
    TPictureContainer* FPictureContainer = nullptr;
    Integer FTextHeight = 0;
    Integer FTextWidth = 0;
    String FWideCaption;
    bool FWide = false;
};

class TNoActiveForm : public TForm {
    RTL_CLASS(TNoActiveForm)
public:
    // Made without a layout (CreateNew); disabled until SetEnabledForm(true).
    TNoActiveForm(TComponent* AOwner, Integer Dummy);
    // An enabled form is a plain pop-up; a disabled one is a disabled,
    // bordered pop-up that takes no input at all. Takes effect when the
    // window is (re)made.
    bool EnabledForm() const { return FEnabled; }
    void SetEnabledForm(bool Value) { FEnabled = Value; }

protected:
    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;

private:
    bool FEnabled = false;
};

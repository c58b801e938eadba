// A control with no client area to paint (no width, no height, or a few
// pixels) answers its paint with nothing: no error, no box, whether it paints
// straight on the window or through a buffer of its own.

#include "VclTestSupport.h"
#include "rtl/Exception.h"
#include "rtl/TypeInfo.h"
#include "vcl/DateTimePicker.h"
#include "vcl/FormLayout.h"
#include "vcl/RichEdit.h"

#include <functional>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs one paint test over a table of named factories, crossing each factory with unbuffered and
// buffered drawing and with six degenerate sizes. Each case builds its own form, shows it, forces
// a second paint and frees it. Exceptions land in one list by two routes: the
// Application->OnException handler takes those the application handles itself, and the catch block
// takes those that leave the calls. That list and Boxes must be empty after a case, and both are
// cleared before the next.
struct TMaker {
    std::string Name;
    std::function<TControl*(TComponent*)> Make;
};

// Every standard control a layout can name, and the pickers of each kind.
std::vector<TMaker> StandardControls() {
    // FindClass looks names up among the registered classes, so this has to come before a maker
    // runs.
    RegisterStandardClasses();
    std::vector<TMaker> Makers;
    for (const char* Name :
         {"TButton", "TCheckBox", "TRadioButton", "TSpeedButton", "TBitBtn", "TCheckListBox", "TComboBox",
          "TDrawGrid", "TStringGrid", "TEdit", "TMaskEdit", "TMemo", "TGroupBox", "TImage", "TLabel", "TListBox",
          "TMonthCalendar", "TPageControl", "TPanel", "TScrollBar", "TScrollBox", "TStaticText", "TTrackBar"})
        Makers.push_back({Name, [Name](TComponent* Owner) {
                              // Name points at a string literal, so the copied pointer stays valid
                              // after the loop. A class that is not a TControl gives null here,
                              // which the ASSERT_NE in the test reports.
                              return dynamic_cast<TControl*>(FindClass(FromUtf8(Name)).CreateInstance(Owner));
                          }});
    Makers.push_back({"TRichEdit", [](TComponent* Owner) { return new TRichEdit(Owner); }});
    for (const auto& [Name, Kind, Mode] :
         {std::tuple{"TDateTimePicker date", dtkDate, dmComboBox}, std::tuple{"TDateTimePicker up-down", dtkDate, dmUpDown},
          std::tuple{"TDateTimePicker time", dtkTime, dmComboBox}})
        Makers.push_back({Name, [Kind, Mode](TComponent* Owner) {
                              auto* Picker = new TDateTimePicker(Owner);
                              Picker->SetKind(Kind);
                              Picker->SetDateMode(Mode);
                              return Picker;
                          }});
    return Makers;
}

class EmptyAreaPaintTest : public VclTest {};

TEST_F(EmptyAreaPaintTest, AControlWithNothingToPaintPaintsNothingAndTellsNothing) {
    const std::pair<Integer, Integer> Sizes[] = {{0, 0}, {1, 1}, {120, 0}, {0, 30}, {120, 4}, {4, 120}};
    std::vector<std::string> Raised;
    Application->OnException = [&Raised](TObject*, Exception* E) { Raised.push_back(Narrow(E->Message())); };
    int Painted = 0;
    for (const TMaker& Maker : StandardControls())
        for (const bool Buffered : {false, true})
            for (const auto& [W, H] : Sizes) {
                const std::string Case = Maker.Name + (Buffered ? " buffered " : " ") + std::to_string(W) + "x" +
                                         std::to_string(H);
                TForm* Form = NewForm();
                TControl* Control = Maker.Make(Form);
                ASSERT_NE(Control, nullptr) << Case;
                Control->SetParent(Form);
                // Only windowed controls take the buffer flag; a TLabel runs the same way in both
                // passes.
                if (auto* Windowed = dynamic_cast<TWinControl*>(Control)) Windowed->SetDoubleBuffered(Buffered);
                Control->SetBounds(10, 10, W, H);
                try {
                    Form->Show();
                    Pump();
                    Control->Invalidate();
                    Form->Repaint();
                    Pump();
                    ++Painted;
                } catch (const Exception& E) {
                    Raised.push_back(Narrow(E.Message()));
                }
                std::string All;
                for (const std::string& M : Raised)
                    All += "[" + M + "]";
                EXPECT_EQ(All, "") << Case;
                EXPECT_TRUE(Boxes.empty()) << Case;
                // EXPECT lets the test go on, so leftovers would be blamed on the next case too.
                Raised.clear();
                Boxes.clear();
                Free(Form);
            }
    // 23 class names, the rich edit and three pickers make 27 makers, so a full run counts 27 * 2
    // * 6 = 324; the floor is 312.
    EXPECT_GE(Painted, 26 * 2 * 6);
}

} // namespace

// A column grid reaches the desktop once per step of the user, whichever
// way the step scrolls it: down, sideways or both, by keys, the wheel or a
// click, and with its editor open.

#include "ColumnGridTestSupport.h"

#include "gridbase/GridOptions.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Input.h"

#include <functional>
#include <string>
#include <vector>

using namespace winapi;

TEST_F(ColumnGridTest, EachStepOfTheUserPresentsTheFormOnceWhicheverWayItScrolls) {
    auto& B = static_cast<THeadlessBackend&>(Backend());
    Form->SetBounds(0, 0, 600, 400);
    Grid->SetAlign(alClient);
    Grid->SetColCount(30);
    Grid->SetRowCount(500);
    Grid->SetOptions(TGridOptions{goEditing, goVertLine, goHorzLine, goFixedVertLine, goFixedHorzLine,
                                  goRangeSelect, goTabs});
    for (Integer r = 1; r < 500; ++r)
        for (Integer c = 1; c < 30; c += 7) Grid->SetCells(c, r, IntToStr(r * c));
    const TPoint Inside = Grid->ClientToScreen(TPoint(150, 80));
    const auto Keys = [&](Integer Held, Integer Key) {
        B.PressKey(Held);
        B.TypeKey(Key);
        B.ReleaseKey(Held);
    };
    struct TStep {
        std::string Name;
        std::function<void()> Do;
    };
    std::vector<TStep> Steps = {
        {"page down", [&] { B.TypeKey(VK_NEXT); }},
        {"end: to the last column", [&] { B.TypeKey(VK_END); }},
        {"home: back to the first", [&] { B.TypeKey(VK_HOME); }},
        {"ctrl+end: down and sideways at once", [&] { Keys(VK_CONTROL, VK_END); }},
        {"ctrl+home: back up and left", [&] { Keys(VK_CONTROL, VK_HOME); }},
        {"shift+page down: a range down", [&] { Keys(VK_SHIFT, VK_NEXT); }},
        {"shift+end: the range sideways", [&] { Keys(VK_SHIFT, VK_END); }},
        {"a click", [&] { B.Click(Inside.X, Inside.Y); }},
        {"the wheel", [&] {
             B.MoveMouse(Inside.X, Inside.Y);
             B.Wheel(-120);
         }},
        {"F2", [&] { B.TypeKey(VK_F2); }},
        {"typing in the editor", [&] { B.TypeText(u"7"); }},
        {"page down out of the editor", [&] { B.TypeKey(VK_NEXT); }},
    };
    // Tab by tab past the last column shown: the grid scrolls sideways.
    for (Integer i = 0; i < 12; ++i)
        Steps.push_back({"tab " + std::to_string(i + 1), [&] { B.TypeKey(VK_TAB); }});
    Steps.push_back({"page up", [&] { B.TypeKey(VK_PRIOR); }});
    Show();
    Grid->SetFocus();
    Pump();
    for (const auto& S : Steps) {
        const Integer Before = B.PresentCount();
        S.Do();
        Pump();
        EXPECT_EQ(B.PresentCount() - Before, 1) << S.Name;
    }
}

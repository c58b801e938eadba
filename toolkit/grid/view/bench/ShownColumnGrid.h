// A column grid filling a shown form, for the column grid's benchmarks.
#pragma once

#include "grid/VarErozidOvur.h"
#include "vcl/Forms.h"

#include <functional>

struct TShownColumnGrid {
    TForm* Form;
    TVarErozidOvur* Grid;
    // With Cols > 0 the grid gets that many columns, and SetUp (if given)
    // fills them in before the form is shown.
    explicit TShownColumnGrid(Integer Cols, const std::function<void(TVarErozidOvur&)>& SetUp = nullptr) {
        Form = Create<TForm>(nullptr);
        Form->SetBounds(0, 0, 800, 300);
        Grid = Create<TVarErozidOvur>(Form);
        Grid->SetParent(Form);
        Grid->SetAlign(alClient);
        Grid->SetRowCount(20);
        if (Cols > 0) {
            Grid->SetColCount(Cols);
            if (SetUp) SetUp(*Grid);
        }
        Form->Show();
        Application->ProcessMessages();
    }
    ~TShownColumnGrid() { Free(Form); }
    TShownColumnGrid(const TShownColumnGrid&) = delete;
    TShownColumnGrid& operator=(const TShownColumnGrid&) = delete;
};

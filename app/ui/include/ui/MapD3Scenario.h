#pragma once
// TfrmMapD3Scenario: a map of the FOCUS D3 ditch scenario, stretched to the
// window keeping its shape. The picture is "D3ScenarioMap.jpg" in the
// resources folder; a missing or unreadable one keeps the window from
// opening (Execute raises its file error).

#include "vcl/Forms.h"

class TImage;

class TfrmMapD3Scenario : public TForm {
    RTL_CLASS(TfrmMapD3Scenario)
public:
    explicit TfrmMapD3Scenario(TComponent* AOwner);

    static void Execute();

    TImage* imgMap() const;
    // Reads the map into the picture; raises the picture's file error.
    void LoadMap();

    void FormActivate(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
};

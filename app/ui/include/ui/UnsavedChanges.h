#pragma once
// What an open refinements window or peak editor holds that is not stored
// yet, kept when
// the session ends at once (a logout, an end signal, the display's loss):
// written to a file of the user's data path (under a temporary name, then
// renamed), nothing asked and nothing saved into the project. The next start
// asks whether to open them again: Yes opens the window on the project with
// the values filled in and not yet saved, No deletes the file. A file that
// cannot be read is refused with a message and kept aside.

#include "rtl/Types.h"

#include <string>
#include <vector>

class TComponent;
class TfrmPecPeak;
class TfrmRefinements;

// The window whose values are kept, as the file's second line names it.
enum class TUnsavedWindow { Refinements, Peaks };

struct TUnsavedChanges {
    TUnsavedWindow Window = TUnsavedWindow::Refinements;
    Integer ProjectID = 0;
    String ProjectName;
    String EndedAt;              // "dd-mm-yyyy hh:mm", local time
    String CropAreaFile;         // the file the window had given the project
    std::vector<String> Factors; // the dilution factors' cells, by point
    std::vector<String> Shares;  // the market shares' cells, by grid row
    // The peak editor's cells, by run row: grouping, peak, date, route.
    std::vector<String> Groupings, Peaks, Dates, Routes;
    bool operator==(const TUnsavedChanges&) const = default;
};

// <data path>unsaved-changes.txt
String UnsavedChangesFile();

// The window's values as shown, stamped with the present time.
TUnsavedChanges TakeUnsavedChanges(const TfrmRefinements& Form);
TUnsavedChanges TakeUnsavedChanges(const TfrmPecPeak& Form);
// Gives the window's project the recorded crop-area file when it differs
// (a file that cannot be read leaves the project's own), shows the project
// and fills in the recorded cells.
void FillUnsavedChanges(TfrmRefinements& Form, const TUnsavedChanges& Values);
// Fills the recorded cells into the rows of the editor's project's runs.
void FillUnsavedChanges(TfrmPecPeak& Form, const TUnsavedChanges& Values);

std::string UnsavedChangesText(const TUnsavedChanges& Values);
// Raises EConvertError naming what is wrong when the text is not a whole
// record of unsaved changes.
TUnsavedChanges ReadUnsavedChanges(const std::string& Text);

// The session's end: writes the values of an open refinements window or
// peak editor, if any, to UnsavedChangesFile(). Uses no display and raises
// nothing.
void KeepUnsavedChanges();
// At start, once the project database is open: offers the kept values again
// (the window is owned by Owner).
void OfferUnsavedChanges(TComponent* Owner);

#pragma once
// What an open refinements window, peak editor or new-project wizard holds
// that is not stored yet, kept when the session ends at once (a logout, an end signal, the display's loss):
// written to a file of the user's data path (under a temporary name, then
// renamed), nothing asked and nothing saved into the project. The next start
// asks whether to open them again: Yes opens the window on the project (the
// wizard on its first page) with the values filled in and not yet saved, No
// deletes the file. A file that
// cannot be read is refused with a message and kept aside.

#include "rtl/Types.h"

#include <string>
#include <vector>

class TComponent;
class TfrmPecPeak;
class TfrmRefinements;
class TfrmUserWizard;

// The window whose values are kept, as the file's second line names it.
enum class TUnsavedWindow { Refinements, Peaks, Wizard };

struct TUnsavedChanges {
    TUnsavedWindow Window = TUnsavedWindow::Refinements;
    Integer ProjectID = 0;       // none for the wizard's new project
    String ProjectName;          // the wizard's: as typed, possibly empty
    String EndedAt;              // "dd-mm-yyyy hh:mm", local time
    String CropAreaFile;         // the file the window had given the project
    std::vector<String> Factors; // the dilution factors' cells, by point
    std::vector<String> Shares;  // the market shares' cells, by grid row
    // The peak editor's cells, by run row: grouping, peak, date, route;
    // the wizard's also name the run's crop.
    std::vector<String> Crops, Groupings, Peaks, Dates, Routes;
    // The wizard's other pages: the scenario project as its list shows it,
    // the grouping chosen for each run's crop, and the description.
    String Scenario;
    std::vector<String> ChoiceCrops, ChoiceGroupings;
    String Description;
    bool operator==(const TUnsavedChanges&) const = default;
};

// <data path>unsaved-changes.txt
String UnsavedChangesFile();

// The window's values as shown, stamped with the present time.
TUnsavedChanges TakeUnsavedChanges(const TfrmRefinements& Form);
TUnsavedChanges TakeUnsavedChanges(const TfrmPecPeak& Form);
TUnsavedChanges TakeUnsavedChanges(const TfrmUserWizard& Form);
// Gives the window's project the recorded crop-area file when it differs
// (a file that cannot be read leaves the project's own), shows the project
// and fills in the recorded cells.
void FillUnsavedChanges(TfrmRefinements& Form, const TUnsavedChanges& Values);
// Fills the recorded cells into the rows of the editor's project's runs.
void FillUnsavedChanges(TfrmPecPeak& Form, const TUnsavedChanges& Values);
// Chooses the recorded scenario project (raises EConvertError when the list
// no longer holds it), then fills in the groupings of the runs whose crops
// it still has, the peak rows, the name and the description.
void FillUnsavedChanges(TfrmUserWizard& Form, const TUnsavedChanges& Values);

std::string UnsavedChangesText(const TUnsavedChanges& Values);
// Raises EConvertError naming what is wrong when the text is not a whole
// record of unsaved changes.
TUnsavedChanges ReadUnsavedChanges(const std::string& Text);

// The session's end: writes the values of an open refinements window, peak
// editor or wizard, if any, to UnsavedChangesFile(). Uses no display and raises
// nothing.
void KeepUnsavedChanges();
// At start, once the project database is open: offers the kept values again
// (the window is owned by Owner). The ID of the project a reopened wizard
// stored, else -1.
Integer OfferUnsavedChanges(TComponent* Owner);

// The image picker drop-down on the headless window system: items from an
// image list and from a folder, the indexes, the wheel and Enter in the open
// pop-up, cancelling and the pop-up's size.

#include "DropDownTestSupport.h"
#include "dropdown/KelImagePickerDropDown.h"
#include "graphics/ImageList.h"
#include "windowing/Input.h"
#include "vcl/StdCtrls.h"
#include "windowing/Paint.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

using namespace winapi;

namespace {

// Builds a focused picker on its own form and counts its select and change events. The handlers
// capture the fixture, which outlives the picker because TearDown frees the forms first.
class ImagePicker : public DropDownTest {
protected:
    // Captions run "Item A", "Item B" and so on. The picker gets the focus because the simulated
    // keys go to the focused window.
    TKelImagePickerDropDown* NewPicker(Integer ItemCount = 0) {
        Form = NewForm();
        auto* Edit = Create<TKelImagePickerDropDown>(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(20, 20, 200, 21);
        for (Integer I = 0; I < ItemCount; ++I)
            Edit->Items()->Add()->SetCaption(u"Item " + String(1, Char(u'A' + I)));
        // Hooked up after the items are added, so the counters start at 0 whatever adding them
        // raises.
        Edit->OnSelect = [this](TObject*) { ++Selects; };
        Edit->OnChange = [this](TObject*) { ++Changes; };
        Edit->SetFocus();
        Pump();
        return Edit;
    }

    // Set by NewPicker and null before it; tests use it to own further components, so call
    // NewPicker first.
    TForm* Form = nullptr;
    int Selects = 0;
    int Changes = 0;
};

// A 1 x 1 PNG picture.
const unsigned char OnePixelPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
    0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0x64, 0x60, 0xF8, 0x5F, 0x0F, 0x00, 0x02, 0x87, 0x01, 0x80,
    0xEB, 0x47, 0xBA, 0x92, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

} // namespace

TEST_F(ImagePicker, ItemsFromTheImageList) {
    auto* Edit = NewPicker();
    Edit->AddImagesFromImageList();
    EXPECT_EQ(Edit->Items()->Count(), 0); // no list
    auto* Images = Create<TImageList>(Form);
    Images->SetWidth(8);
    Images->SetHeight(8);
    for (int I = 0; I < 3; ++I) {
        auto Bitmap = std::make_unique<TBitmap>();
        Bitmap->SetSize(8, 8);
        Images->Add(Bitmap.get(), nullptr);
    }
    Edit->SetImages(Images);
    // The same call as above, now with a list: each image gives one item whose ImageIndex is its
    // position and whose caption stays empty.
    Edit->AddImagesFromImageList();
    ASSERT_EQ(Edit->Items()->Count(), 3);
    for (Integer I = 0; I < 3; ++I) {
        EXPECT_EQ(Edit->Items()->Items(I)->ImageIndex(), I);
        EXPECT_EQ(Edit->Items()->Items(I)->Caption(), u"");
    }
}

TEST_F(ImagePicker, ItemsFromAFolderSkipFoldersAndKeepAnEmptyItemForOtherFiles) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folder;
    // remove_all clears what an earlier process with the same id may have left.
    const fs::path Dir = fs::temp_directory_path() / ("image-picker-" + std::to_string(::getpid()));
    fs::remove_all(Dir);
    fs::create_directories(Dir / "sub");
    for (const char* Name : {"one.png", "two.png"}) {
        // The stream closes at the end of each pass, so the file is completely written before the
        // picker reads it.
        std::ofstream Out(Dir / Name, std::ios::binary);
        Out.write(reinterpret_cast<const char*>(OnePixelPng), sizeof OnePixelPng);
    }
    // The extension says picture but the content is text. The file still gets an item, without
    // picture or caption, which makes three items from two pictures, this file and the skipped
    // "sub".
    std::ofstream(Dir / "notes.png") << "not a picture";

    auto* Edit = NewPicker();
    const std::string Mask = (Dir / "*").string();
    Edit->AddImagesFromFolder(String(Mask.begin(), Mask.end()), true);
    // Removed before the first ASSERT, which would leave the function and the folder behind. From
    // here on the pictures have to come from memory.
    fs::remove_all(Dir);
    ASSERT_EQ(Edit->Items()->Count(), 3);
    // A set, because the order in which a folder lists its files isn't fixed.
    std::set<String> Captions;
    int Empty = 0;
    for (Integer I = 0; I < 3; ++I) {
        const TImageItem* Item = Edit->Items()->Items(I);
        const bool HasPicture = Item->Image()->Graphic() && !Item->Image()->Graphic()->Empty();
        if (!HasPicture) {
            ++Empty;
            EXPECT_EQ(Item->Caption(), u"");
        } else {
            EXPECT_EQ(Item->Image()->Width(), 1);
            Captions.insert(Item->Caption());
        }
    }
    EXPECT_EQ(Empty, 1);
    EXPECT_EQ(Captions, (std::set<String>{u"one.png", u"two.png"}));
}

TEST_F(ImagePicker, ASelectedImageTallerThanTheEditIsScaledIntoIt) {
    auto* Edit = NewPicker(1);
    auto Red = std::make_unique<TBitmap>();
    // 24 pixels are more than the edit's height of 21, so the picture can't fit unscaled.
    Red->SetSize(24, 24);
    Red->Canvas()->Brush()->SetColor(clRed);
    Red->Canvas()->FillRect(TRect(0, 0, 24, 24));
    Edit->Items()->Items(0)->Image()->SetGraphic(Red.get());
    Edit->SetItemIndex(0);
    auto* Other = Create<TEdit>(Form);
    Other->SetParent(Form);
    Other->SetBounds(20, 200, 100, 21);
    Other->SetFocus();
    Pump();
    Edit->Invalidate();
    Pump();
    // The whole square shows, smaller, instead of a cut-off strip of it.
    TRect Red4(1000, 1000, -1, -1);
    // Red4 starts inside out (left 1000, right -1), so the first red pixel sets all four sides. If
    // none is found it stays that way and the ASSERT below stops the test.
    for (Integer Y = 0; Y < Edit->Height(); ++Y)
        for (Integer X = 0; X < Edit->Width(); ++X)
            if (WindowPixel(Edit->Handle(), X, Y) == clRed) {
                // Right and bottom are exclusive, hence the + 1; a single pixel gives a width of
                // 1.
                Red4.Left = std::min(Red4.Left, X), Red4.Right = std::max(Red4.Right, X + 1);
                Red4.Top = std::min(Red4.Top, Y), Red4.Bottom = std::max(Red4.Bottom, Y + 1);
            }
    ASSERT_GT(Red4.Right, Red4.Left);
    EXPECT_NEAR(Red4.Width(), Red4.Height(), 1);
    EXPECT_LT(Red4.Width(), 20);
    EXPECT_GE(Red4.Height(), Edit->ClientHeight() - 2);
}

TEST_F(ImagePicker, IndexesAndImageIndex) {
    auto* Edit = NewPicker(3);
    // Item 1 gets image index 5 so that the two kinds of index can't be mistaken for each other.
    Edit->Items()->Items(1)->SetImageIndex(5);
    Edit->SetImageIndex(5);
    EXPECT_EQ(Edit->ItemIndex(), 1);
    EXPECT_EQ(Edit->ImageIndex(), 5);
    EXPECT_EQ(Selects, 1);
    EXPECT_EQ(Changes, 1);
    // An image index without an item clears the selection, and clearing counts as a select and a
    // change too.
    Edit->SetImageIndex(7); // no item has it
    EXPECT_EQ(Edit->ItemIndex(), -1);
    EXPECT_EQ(Edit->ImageIndex(), -1);
    EXPECT_EQ(Selects, 2);
    EXPECT_EQ(Changes, 2);
    Edit->SetItemIndex(3); // Count
    EXPECT_EQ(Edit->ItemIndex(), -1);
    Edit->SetItemIndex(2);
    Edit->SetItemIndex(-2); // stored as -1
    EXPECT_EQ(Edit->ItemIndex(), -1);
    // 2 from above, none for index 3 because the selection was already -1, then one for 2 and one
    // for the return to -1.
    EXPECT_EQ(Selects, 4);
}

TEST_F(ImagePicker, WheelMovesTheHotItemAndEnterSelectsItOnce) {
    auto* Edit = NewPicker(4);
    Edit->ShowDropDown();
    Pump();
    ASSERT_TRUE(Edit->DroppedDown());
    TKelCustomItemSelector* List = Edit->ItemSelector();
    // A wheel delta of -120 is one notch down. With no hot item at first, two notches make item 0
    // and then item 1 hot, while ItemIndex stays at -1 until Enter.
    Backend->Wheel(-120);
    Pump();
    Backend->Wheel(-120);
    Pump();
    EXPECT_EQ(List->ItemHot(), 1);
    EXPECT_EQ(Edit->ItemIndex(), -1);
    Key(VK_RETURN);
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->ItemIndex(), 1);
    EXPECT_EQ(Selects, 1);
}

TEST_F(ImagePicker, CancelRestoresTheIndexOfTheOpeningEvenNone) {
    auto* Edit = NewPicker(4);
    Edit->ShowDropDown();
    Pump();
    // Unlike the wheel, the arrow keys change ItemIndex at once, from -1 to 0 to 1, with the
    // pop-up still open. Escape therefore has to bring back the -1 from the opening.
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(Edit->ItemIndex(), 1);
    EXPECT_TRUE(Edit->DroppedDown());
    Key(VK_ESCAPE);
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->ItemIndex(), -1);
}

TEST_F(ImagePicker, ThreeColumnsOfSevenItemsSizeThePopupToThePanel) {
    auto* Edit = NewPicker(7);
    Edit->SetColumns(3);
    // Header and footer are hidden so that the pop-up's height comes from the panel and the
    // borders alone.
    Edit->DropDownHeader()->SetVisible(false);
    Edit->DropDownFooter()->SetVisible(false);
    Edit->ShowDropDown();
    Pump();
    TKelCustomItemSelector* List = Edit->ItemSelector();
    TSize Panel{0, 0};
    List->GetPanelSize(Panel);
    const TRect Last = List->Items()->Items(6)->Rect();
    EXPECT_EQ(Last.Left, List->Items()->Items(0)->Rect().Left); // rows of 3, 3, 1
    // Item 6 opens the third row, two row steps below item 0: top0 + 2 * (top3 - top0), which is 2
    // * top3 - top0.
    EXPECT_EQ(Last.Top, 2 * List->Items()->Items(3)->Rect().Top - List->Items()->Items(0)->Rect().Top);
    TDropDownForm* Popup = Edit->DropDownForm();
    EXPECT_EQ(Popup->Width(), Panel.cx + 4);
    EXPECT_EQ(Popup->Height(), Panel.cy + 4 + 2 * Edit->DropDownBorderWidth());
    EXPECT_FALSE(List->VertScrollBar()->IsScrollBarVisible());
    EXPECT_FALSE(List->HorzScrollBar()->IsScrollBarVisible());
}

TEST_F(ImagePicker, TypeAheadTakesTheTypedCharactersNotTheKeyCodes) {
    auto* Edit = NewPicker(0);
    for (const char16_t* Caption : {u"Apple", u"Grape", u"Gruel", u"Rhubarb"})
        Edit->Items()->Add()->SetCaption(Caption);
    Edit->ShowDropDown();
    Pump();
    Type(u"g");
    EXPECT_EQ(Edit->ItemIndex(), 1);
    EXPECT_TRUE(Edit->DroppedDown());
    Key(VK_SHIFT); // produces no character
    // "Grape" matches "GR" as well, but the search moves on from the current item and reaches
    // "Gruel". Had the Shift key added its code to the search text, nothing would match.
    Type(u"r");
    EXPECT_EQ(Edit->ItemIndex(), 2); // "GR"
    // The pause on the manual clock ends the running search; without it the next "r" would make
    // "GRR", which no caption starts with.
    Advance(600);
    Pump();
    Type(u"r");
    EXPECT_EQ(Edit->ItemIndex(), 3); // a new search: "R"
}

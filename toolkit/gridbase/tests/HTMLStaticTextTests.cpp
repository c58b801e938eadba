// The HTML static-text control on a headless form: display text, anchors by
// keyboard and mouse, mini scroll, blink on timer messages, embossing,
// automatic sizing and the timer's life with the window.

#include "graphics/Graphic.h"
#include "gridbase/HTMLStaticText.h"
#include "os/Shell.h"
#include "rtl/Encoding.h"
#include "rtl/Filer.h"
#include "rtl/Stream.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"

#include <gtest/gtest.h>

namespace {

class TTestStaticText : public THTMLStaticText {
public:
    explicit TTestStaticText(TComponent* AOwner) : THTMLStaticText(AOwner) {}
    using THTMLStaticText::KeyDown;
    using THTMLStaticText::MouseDown;
};

class HTMLStaticTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Backend = &UseHeadlessBackend();
        Free(Application);
        Application = Create<TApplication>(nullptr);
        Form = Create<TForm>(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Text = new TTestStaticText(Form);
        Text->SetParent(Form);
        Text->SetBounds(0, 0, 200, 40);
        Text->Font()->SetName(u"Arial");
        Text->Font()->SetSize(10);
        Text->SetColor(clWhite);
    }
    void TearDown() override {
        os::SetShellOpenHook(nullptr);
        Free(Form);
        Free(Application);
        Application = Create<TApplication>(nullptr);
    }
    THeadlessBackend* Backend = nullptr; // keys and clicks as a user gives them
    void SetText(const String& Value) { Text->HTMLText()->SetText(Value); }
    // Paints the control into a bitmap of its size.
    TBitmap& Paint() {
        Shot.SetSize(Text->Width(), Text->Height());
        Text->PaintTo(Shot.Canvas()->Handle(), 0, 0);
        return Shot;
    }
    void Show() {
        Form->Show();
        Application->ProcessMessages();
    }
    void Tick(Integer Count) {
        for (Integer I = 0; I < Count; ++I)
            winapi::SendMessage(Text->Handle(), winapi::WM_TIMER, 1, 0);
    }

    TForm* Form = nullptr;
    TTestStaticText* Text = nullptr;
    TBitmap Shot;
};

} // namespace

TEST_F(HTMLStaticTextTest, ListLinesJoinWithoutBreaks) {
    Text->HTMLText()->Add(u"a");
    Text->HTMLText()->Add(u"<b>b</b>");
    EXPECT_EQ(Text->GetDisplayText(), u"a<b>b</b>");
    EXPECT_EQ(Text->PlainText(), u"ab");
    EXPECT_EQ(Text->Version(), u"1.6.0.0");
}

TEST_F(HTMLStaticTextTest, KeyboardMovesTheFocusAroundTheAnchors) {
    SetText(u"<a href=\"http://one\">one</a> <a href=\"two\">two</a> <a href=\"three\">three</a>");
    Show();
    Paint();
    ASSERT_EQ(Text->NumHyperLinks(), 3);
    const struct {
        Word Key;
        Integer Focus;
    } Steps[] = {{winapi::VK_LEFT, 2}, {winapi::VK_RIGHT, 0}, {winapi::VK_RIGHT, 1}, {winapi::VK_UP, 0}};
    for (const auto& S : Steps) {
        Word Key = S.Key;
        Text->KeyDown(Key, {});
        EXPECT_EQ(Key, 0);
        EXPECT_EQ(Text->FocusHyperLink(), S.Focus) << S.Key;
    }
}

// Keys pressed through the backend, as a user does: the control asks for
// the arrows, which move the focus between its anchors and never to the
// next control; Return reports the focused anchor.
TEST_F(HTMLStaticTextTest, ArrowKeysFromTheKeyboardStayInTheControl) {
    auto* Edit = new TEdit(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(10, 150, 100, 24);
    Text->SetBounds(10, 10, 380, 120);
    SetText(u"Go to <a href=\"http://one.example\">first link</a> or <a href=\"mailto:x@y.z\">mail</a>.<br>"
            u"Third: <a href=\"app:three\">three &amp; more</a>");
    Text->SetTabStop(true);
    std::vector<String> Pressed;
    Text->OnAnchorKeypress = [&](TObject*, const String& A) { Pressed.push_back(A); };
    Show();
    Text->SetFocus();
    Application->ProcessMessages();
    ASSERT_EQ(Form->ActiveControl(), Text);
    ASSERT_EQ(Text->FocusHyperLink(), 0);
    const struct {
        Integer Key;
        Integer Focus;
    } Steps[] = {{winapi::VK_RIGHT, 1}, {winapi::VK_DOWN, 2}, {winapi::VK_RIGHT, 0},
                 {winapi::VK_LEFT, 2},  {winapi::VK_UP, 1},   {winapi::VK_LEFT, 0}};
    for (const auto& S : Steps) {
        Backend->TypeKey(S.Key);
        Application->ProcessMessages();
        EXPECT_EQ(Form->ActiveControl(), Text) << "key " << S.Key;
        EXPECT_EQ(Text->FocusHyperLink(), S.Focus) << "key " << S.Key;
    }
    Backend->TypeKey(winapi::VK_RETURN);
    Application->ProcessMessages();
    EXPECT_EQ(Pressed, (std::vector<String>{u"http://one.example"}));
    // Tab still leaves the control.
    Backend->TypeKey(winapi::VK_TAB);
    Application->ProcessMessages();
    EXPECT_EQ(Form->ActiveControl(), Edit);
}

// Keys typed faster than the screen repaints, and keys right after the text
// changed: Return reports the anchor the arrows chose in the text as it
// reads now.
TEST_F(HTMLStaticTextTest, KeysTypedBeforeTheNextPaintReportTheAnchorTheyChose) {
    Text->SetBounds(10, 10, 380, 120);
    SetText(u"<a href=\"a:1\">one</a> <a href=\"a:2\">two</a> <a href=\"a:3\">three</a>");
    Text->SetTabStop(true);
    std::vector<String> Pressed;
    Text->OnAnchorKeypress = [&](TObject*, const String& A) { Pressed.push_back(A); };
    Show();
    Text->SetFocus();
    Application->ProcessMessages();
    ASSERT_EQ(Text->FocusHyperLink(), 0);
    const struct {
        std::vector<Integer> Keys;
        const char16_t* Reported;
    } Cases[] = {
        {{winapi::VK_RIGHT}, u"a:2"},
        {{winapi::VK_RIGHT, winapi::VK_RIGHT}, u"a:1"},
        {{winapi::VK_LEFT}, u"a:3"},
        {{winapi::VK_DOWN, winapi::VK_DOWN, winapi::VK_UP}, u"a:1"},
    };
    for (const auto& C : Cases) {
        Pressed.clear();
        const Integer Before = Text->FocusHyperLink();
        for (Integer Key : C.Keys)
            Backend->TypeKey(Key);
        Backend->TypeKey(winapi::VK_RETURN);
        Application->ProcessMessages();
        EXPECT_EQ(Pressed, (std::vector<String>{C.Reported})) << "from anchor " << Before;
    }
    // A new text with more anchors: the arrows reach its last one at once.
    SetText(u"<a href=\"b:1\">1</a> <a href=\"b:2\">2</a> <a href=\"b:3\">3</a> <a href=\"b:4\">4</a>");
    Pressed.clear();
    Backend->TypeKey(winapi::VK_LEFT);
    Backend->TypeKey(winapi::VK_RETURN);
    Application->ProcessMessages();
    EXPECT_EQ(Text->FocusHyperLink(), 3);
    EXPECT_EQ(Pressed, (std::vector<String>{u"b:4"}));
    EXPECT_EQ(Text->FocusAnchor(), u"b:4");
}

// The mouse moved onto an anchor drops the keyboard's anchor: the screen is
// painted again without its focus mark, and Return, which now has no anchor
// to report, reports none, as the screen shows.
TEST_F(HTMLStaticTextTest, TheMouseOnAnAnchorDropsTheKeyboardsAnchorOnTheScreenToo) {
    Text->SetBounds(10, 10, 380, 60);
    SetText(u"<a href=\"a:1\">one</a> and <a href=\"a:2\">two</a>");
    Text->SetTabStop(true);
    std::vector<String> Pressed;
    Text->OnAnchorKeypress = [&](TObject*, const String& A) { Pressed.push_back(A); };
    Show();
    Text->SetFocus();
    Backend->TypeKey(winapi::VK_RIGHT);
    Application->ProcessMessages();
    ASSERT_EQ(Text->FocusHyperLink(), 1);
    const Integer Presented = Backend->PresentCount();
    const TPoint OnOne = Text->ClientToScreen({8, 8});
    Backend->MoveMouse(OnOne.X, OnOne.Y);
    Application->ProcessMessages();
    EXPECT_EQ(Text->FocusHyperLink(), -1);
    EXPECT_GT(Backend->PresentCount(), Presented);
    Backend->TypeKey(winapi::VK_RETURN);
    Application->ProcessMessages();
    EXPECT_EQ(Pressed, (std::vector<String>{String()}));
}

// With the ellipsis, an anchor cut away past it is no anchor: the arrows
// go round the anchors shown only, and Return never reports one the reader
// cannot see. Wrapped, or in a box wide enough, every anchor counts.
TEST_F(HTMLStaticTextTest, AnchorsCutAwayByTheEllipsisAreNotReachedByTheKeys) {
    const String Markup =
        u"<a href=\"a:1\">one</a> and a long long long long tail of words <a href=\"a:2\">two</a>";
    Text->SetTabStop(true);
    std::vector<String> Pressed;
    Text->OnAnchorKeypress = [&](TObject*, const String& A) { Pressed.push_back(A); };
    Show();
    const struct {
        Integer Width;
        bool Ellipsis;
        Integer Shown;
        const char16_t* Last; // the anchor Left reaches from none
    } Cases[] = {
        {120, true, 1, u"a:1"},
        {390, true, 2, u"a:2"},
        {120, false, 2, u"a:2"},
    };
    for (const auto& C : Cases) {
        Text->SetBounds(0, 0, C.Width, C.Ellipsis ? 20 : 200);
        Text->SetEllipsis(C.Ellipsis);
        Text->SetFocus();
        SetText(Markup); // no anchor focused
        Application->ProcessMessages();
        Pressed.clear();
        Backend->TypeKey(winapi::VK_LEFT);
        Backend->TypeKey(winapi::VK_RETURN);
        Application->ProcessMessages();
        EXPECT_EQ(Pressed, (std::vector<String>{C.Last})) << C.Width << (C.Ellipsis ? " cut" : " wrapped");
        EXPECT_EQ(Text->NumHyperLinks(), C.Shown) << C.Width;
        // Nothing to click past the ellipsis either.
        std::vector<String> Clicked;
        Text->OnAnchorClick = [&](TObject*, const String& A) { Clicked.push_back(A); };
        const TPoint End = Text->ClientToScreen({C.Width - 3, 8});
        Backend->Click(End.X, End.Y);
        Application->ProcessMessages();
        if (C.Ellipsis && C.Shown == 1) {
            EXPECT_TRUE(Clicked.empty());
        }
        Text->OnAnchorClick = nullptr;
    }
}

TEST_F(HTMLStaticTextTest, ClicksFireTheEventAndOpenOnlyAddresses) {
    SetText(u"<a href=\"mailto:x@y.z\">mail</a> <a href=\"local\">local</a>");
    Show();
    std::vector<String> Clicked, Opened;
    Text->OnAnchorClick = [&](TObject*, const String& A) { Clicked.push_back(A); };
    os::SetShellOpenHook([&](const String& Target) {
        Opened.push_back(Target);
        return true;
    });
    Text->MouseDown(mbLeft, {}, 5, 8);
    Text->MouseDown(mbLeft, {}, Text->Canvas()->TextWidth(u"mail ") + 8, 8);
    Text->MouseDown(mbLeft, {}, 190, 30);
    EXPECT_EQ(Clicked, (std::vector<String>{u"mailto:x@y.z", u"local"}));
    EXPECT_EQ(Opened, (std::vector<String>{u"mailto:x@y.z"}));
}

TEST_F(HTMLStaticTextTest, MiniScrollShowsArrowsAndScrollsByFour) {
    SetText(u"1<br>2<br>3<br>4<br>5<br>6<br>7");
    Text->SetMiniScroll(true);
    Show();
    Paint();
    EXPECT_TRUE(Text->DownScroll());
    EXPECT_FALSE(Text->UpScroll());
    Integer Changes = 0;
    Text->OnScrollChanged = [&](TObject*) { ++Changes; };
    Text->MouseDown(mbLeft, {}, 195, 35);
    EXPECT_EQ(Text->VOffset(), 4);
    EXPECT_EQ(Changes, 1);
    Paint();
    EXPECT_TRUE(Text->UpScroll());
    Text->MouseDown(mbLeft, {}, 195, 3);
    EXPECT_EQ(Text->VOffset(), 0);
}

// Presses on the mini scroll's down arrow, and the timer while the button
// is held there, scroll as far as the text reaches, however many come
// before the screen repaints; the same after the text grew or shrank.
TEST_F(HTMLStaticTextTest, MiniScrollStopsAtTheEndOfTheTextWhateverTheRepaints) {
    Text->SetMiniScroll(true);
    Show();
    const TPoint Arrow = Text->ClientToScreen({195, 35});
    // The furthest offset presses reach with a repaint after each.
    const auto Furthest = [&] {
        Text->SetVOffset(0);
        Application->ProcessMessages();
        for (Integer Before = -1; Before != Text->VOffset();) {
            Before = Text->VOffset();
            Backend->Click(Arrow.X, Arrow.Y);
            Application->ProcessMessages();
        }
        return Text->VOffset();
    };
    for (const char16_t* Lines :
         {u"1<br>2<br>3<br>4<br>5<br>6<br>7", u"1<br>2<br>3", u"1<br>2<br>3<br>4<br>5"}) {
        SetText(Lines);
        const Integer End = Furthest();
        // Presses in a burst, right after the text changed.
        SetText(u"1<br>2<br>3<br>4<br>5<br>6<br>7<br>8<br>9");
        Application->ProcessMessages();
        SetText(Lines);
        Text->SetVOffset(0);
        for (Integer I = 0; I < 40; ++I)
            Backend->Click(Arrow.X, Arrow.Y);
        Application->ProcessMessages();
        EXPECT_EQ(Text->VOffset(), End) << Utf8(Lines);
        // The button held on the arrow while the timer ticks.
        Text->SetVOffset(0);
        Application->ProcessMessages();
        Backend->MoveMouse(Arrow.X, Arrow.Y);
        Backend->PressButton();
        Application->ProcessMessages();
        Tick(40);
        Backend->ReleaseButton();
        Application->ProcessMessages();
        EXPECT_EQ(Text->VOffset(), End) << Utf8(Lines);
    }
}

// A click lands on an anchor where it is drawn, whatever the vertical
// alignment, bevel and border: the hit test lays the text out where the
// paint does.
TEST_F(HTMLStaticTextTest, ClicksFindTheAnchorWhereItIsDrawn) {
    SetText(u"<a href=\"a:1\">WWWW</a> and more");
    Text->SetBounds(10, 10, 300, 80);
    Show();
    std::vector<String> Clicked;
    Text->OnAnchorClick = [&](TObject*, const String& A) { Clicked.push_back(A); };
    const struct {
        THTMLTextVAlignment Align;
        TBevelCut Bevel;
        Integer BevelWidth;
        TBorderStyle Border;
        Integer BorderWidth;
    } Looks[] = {
        {tvaTop, bvNone, 1, bsNone, 0},        {tvaCenter, bvNone, 1, bsNone, 0},
        {tvaBottom, bvNone, 1, bsNone, 0},     {tvaTop, bvRaised, 6, bsNone, 0},
        {tvaCenter, bvRaised, 6, bsNone, 0},   {tvaBottom, bvLowered, 6, bsNone, 0},
        {tvaCenter, bvNone, 1, bsSingle, 8},   {tvaBottom, bvRaised, 4, bsSingle, 8},
    };
    Integer Left = 0; // where the underline starts without a frame
    for (const auto& L : Looks) {
        Text->SetVAlignment(L.Align);
        Text->SetBevelOuter(L.Bevel);
        Text->SetBevelWidth(L.BevelWidth);
        Text->SetHTMLBorderStyle(L.Border);
        Text->SetBorderWidth(L.BorderWidth);
        Application->ProcessMessages();
        // The underline of the first anchor, in the anchor colour.
        TBitmap& Shot = Paint();
        TRect Line{1 << 20, 1 << 20, -1, -1};
        for (Integer Y = 0; Y < Shot.Height(); ++Y)
            for (Integer X = 0; X < Shot.Width(); ++X)
                if (ColorToRGB(Shot.Canvas()->Pixels(X, Y)) == clBlue)
                    Line = {std::min(Line.Left, X), std::min(Line.Top, Y), std::max(Line.Right, X + 1),
                            std::max(Line.Bottom, Y + 1)};
        const std::string Look = "alignment " + std::to_string(int(L.Align)) + ", bevel " +
                                 std::to_string(L.BevelWidth) + ", border " + std::to_string(L.BorderWidth);
        ASSERT_GT(Line.Right, Line.Left) << Look;
        // Drawn inside the bevel and the border, not under them: as far in
        // as they are wide, whatever the alignment.
        const Integer Inset =
            (L.Bevel != bvNone ? L.BevelWidth : 0) + (L.Border == bsSingle ? L.BorderWidth : 0);
        if (&L == Looks) Left = Line.Left;
        EXPECT_EQ(Line.Left, Left + Inset) << Look;
        EXPECT_LE(Line.Bottom, Text->ClientHeight() - Inset) << Look;
        for (const Integer X : {Line.Left + 2, (Line.Left + Line.Right) / 2, Line.Right - 3}) {
            Clicked.clear();
            const TPoint At = Text->ClientToScreen({X, Line.Top - 4});
            Backend->Click(At.X, At.Y);
            Application->ProcessMessages();
            EXPECT_EQ(Clicked, (std::vector<String>{u"a:1"})) << Look << ", at " << X << "," << Line.Top - 4;
        }
    }
}

TEST_F(HTMLStaticTextTest, BlinkTogglesEveryFifthTick) {
    SetText(u"<blink>on</blink>");
    Show();
    Text->SetEnableBlink(true);
    ASSERT_TRUE(Text->TimerRunning());
    const bool Start = Text->Blinking();
    Tick(4);
    EXPECT_EQ(Text->Blinking(), Start);
    Tick(1);
    EXPECT_NE(Text->Blinking(), Start);
    Tick(5);
    EXPECT_EQ(Text->Blinking(), Start);
}

TEST_F(HTMLStaticTextTest, TimerLivesOnlyWithTheWindow) {
    Text->SetMiniScroll(true);
    Show();
    EXPECT_TRUE(Text->TimerRunning());
    Text->DestroyHandle();
    EXPECT_FALSE(Text->TimerRunning());
    Text->HandleNeeded();
    EXPECT_TRUE(Text->TimerRunning());
    Text->SetMiniScroll(false);
    EXPECT_FALSE(Text->TimerRunning());
}

TEST_F(HTMLStaticTextTest, DisabledTextIsEmbossed) {
    SetText(u"<b>WWWW</b>");
    Show();
    Text->SetEnabled(false);
    TBitmap& Shot = Paint();
    bool Grey = false;
    for (Integer Y = 0; Y < 20 && !Grey; ++Y)
        for (Integer X = 0; X < 60 && !Grey; ++X)
            Grey = ColorToRGB(Shot.Canvas()->Pixels(X, Y)) == clGray;
    EXPECT_TRUE(Grey);
}

TEST_F(HTMLStaticTextTest, AutoSizingFollowsTheText) {
    SetText(u"short<br>two lines");
    Text->SetAutoSizeType(asBoth);
    Integer Calls = 0;
    Text->OnNewSize = [&](TObject*, Integer, Integer) { ++Calls; };
    Text->SetAutoSizing(true);
    Show();
    Paint();
    EXPECT_EQ(Text->Width(), Text->HTMLWidth() + 6);
    EXPECT_EQ(Text->Height(), Text->HTMLHeight() - 2 + 6);
    const Integer After = Calls;
    EXPECT_GE(After, 1);
    Paint();
    EXPECT_EQ(Calls, After); // no change, no event
}

TEST_F(HTMLStaticTextTest, ItsTextAndLooksAreStoredInAForm) {
    // The control itself, not a test subclass: the stream names the class.
    auto* Source = new THTMLStaticText(Form);
    Source->SetParent(Form);
    Source->HTMLText()->SetText(u"<b>Tom</b> &amp; <a href=\"x\">Jerry</a>\r\nsecond line");
    Source->SetURLColor(clRed);
    Source->SetHoverColor(clYellow);
    Source->SetHoverFontColor(clNavy);
    Source->SetShadowColor(clSilver);
    Source->SetBevelInner(bvRaised);
    Source->SetBevelOuter(bvLowered);
    Source->SetHTMLBorderStyle(bsSingle);
    TMemoryStream Stream;
    WriteComponent(Stream, Source);
    Stream.SetPosition(0);
    const String Listing = ObjectBinaryToText(Stream);
    for (const char16_t* Name : {u"HTMLText.Strings", u"URLColor", u"HoverColor", u"HoverFontColor",
                                 u"ShadowColor", u"BevelInner", u"BevelOuter", u"BorderStyle", u"Version"})
        EXPECT_NE(Listing.find(Name), String::npos) << Utf8(Name);

    auto* Copy = new THTMLStaticText(Form);
    Stream.SetPosition(0);
    ReadComponent(Stream, Copy);
    EXPECT_EQ(Copy->HTMLText()->Text(), Source->HTMLText()->Text());
    EXPECT_EQ(Copy->URLColor(), clRed);
    EXPECT_EQ(Copy->HoverColor(), clYellow);
    EXPECT_EQ(Copy->HoverFontColor(), clNavy);
    EXPECT_EQ(Copy->ShadowColor(), clSilver);
    EXPECT_EQ(Copy->BevelInner(), bvRaised);
    EXPECT_EQ(Copy->BevelOuter(), bvLowered);
    EXPECT_EQ(Copy->HTMLBorderStyle(), bsSingle);
    EXPECT_EQ(Copy->Version(), u"1.6.0.0");
    // Every event of the control is published.
    for (const char16_t* Event : {u"OnAnchorClick", u"OnAnchorRightClick", u"OnAnchorEnter", u"OnAnchorExit",
                                  u"OnAnchorKeypress", u"OnAnchorHint", u"OnMouseLeave", u"OnMouseEnter",
                                  u"OnNewSize", u"OnScrollChanged", u"Images", u"PictureContainer"})
        EXPECT_NE(GetPropInfo(Copy, Event), nullptr) << Utf8(Event);
}

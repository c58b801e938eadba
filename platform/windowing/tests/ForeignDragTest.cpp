// Drag and drop between the program and other programs on an X desktop,
// with and without a window manager: the drag demonstration (a drop target,
// a plain child and a drag source) against another program speaking X's
// drag protocol (the peer), or against a second demonstration.

#include "windowing_testing/Xvfb.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Where the demonstration's children are, on the screen (window at 40, 40).
const std::string TargetX = "150", TargetY = "115"; // "target", takes drops
const std::string PlainX = "350", PlainY = "115";   // "plain", takes none
const std::string SourceX = "150", SourceY = "255"; // "source", drags text and cells
// The demonstration's text and cells as sent: UTF-8, tabs and CR LF kept.
const std::string DraggedText = "Name\\tValue\\r\\n\xC3\x84rger\\t1,5\\r\\n";

class ForeignDragOnScreen : public xvfb::TDesktopTest {
protected:
    // The leak checker is off for the programs on SDL, whose desktop
    // libraries keep buffers it cannot attribute (see the screenshot test).
    // Answers once the demonstration's window has the keyboard: a window
    // manager activates a new window some time after the program has shown
    // it, and a drag started before then is disturbed by the activation
    // arriving in the middle of it (the program may drop on its own target,
    // or cancel, though the pointer is over the other program's window).
    xvfb::TChildProcess StartDemo(const std::vector<std::string>& place = {}) {
        std::vector<std::string> args{DRAGDROP_DEMO, "600"};
        args.insert(args.end(), place.begin(), place.end());
        auto demo = StartOnDisplay(args, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
        EXPECT_TRUE(demo.Started());
        EXPECT_EQ(demo.ReadLine(), "ready");
        std::string active;
        EXPECT_TRUE(xvfb::WaitUntil([&] {
            active = ActiveWindow();
            const std::string own =
                ToolOutput({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(demo.Pid())});
            return !active.empty() && ("\n" + own + "\n").find("\n" + active + "\n") != std::string::npos;
        })) << "the demonstration's window never became active (active: "
            << active << ")";
        return demo;
    }

    // Another program dragging `items` (type, data, …) to a point; answers its output.
    std::string PeerDrags(const std::string& x, const std::string& y, const std::vector<std::string>& items) {
        std::vector<std::string> args{XDND_PEER, "source", x, y};
        args.insert(args.end(), items.begin(), items.end());
        auto peer = StartOnDisplay(args);
        std::string output = peer.ReadAll();
        EXPECT_EQ(peer.Wait(), 0) << output;
        return output;
    }

    // Another program's window taking drops (`options`: "refuse", "prefer TYPE");
    // answers it with the screen point of its top-left corner.
    xvfb::TChildProcess StartPeerTarget(const std::vector<std::string>& options, int& x, int& y) {
        std::vector<std::string> args{XDND_PEER, "target", "500", "400", "200", "150"};
        args.insert(args.end(), options.begin(), options.end());
        auto peer = StartOnDisplay(args);
        std::istringstream ready(peer.ReadLine());
        std::string word;
        ready >> word >> x >> y;
        EXPECT_EQ(word, "ready");
        return peer;
    }

    // Presses the button on the demonstration's source and moves the
    // pointer to (x, y) in steps, the button held.
    void DragFromSourceTo(int x, int y) {
        ASSERT_EQ(Tool({"xdotool", "mousemove", SourceX, SourceY, "mousedown", "1"}), 0);
        for (int step = 1; step <= 4; ++step) {
            const int atX = 150 + (x - 150) * step / 4, atY = 255 + (y - 255) * step / 4;
            ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(atX), std::to_string(atY)}), 0);
        }
    }

    // The keyboard still reaches the demonstration: "a" gives "key 65".
    void ExpectTheKeyboardReaches(xvfb::TChildProcess& demo) {
        EXPECT_EQ(Tool({"xdotool", "key", "a"}), 0);
        EXPECT_EQ(demo.WaitForLine("key 65"), "key 65");
    }
};

XVFB_ON_EVERY_DESKTOP(ForeignDragOnScreen);

TEST_P(ForeignDragOnScreen, TextFromAnotherProgramLandsOnTheTargetUnderThePointAndAPlainChildRefusesIt) {
    auto demo = StartDemo();
    EXPECT_EQ(PeerDrags(TargetX, TargetY, {"UTF8_STRING", "Gr\xC3\xBC\xC3\x9F" "e\\tB\\r\\nC"}),
              "status accept=1\nfinished accepted=1\n");
    EXPECT_EQ(demo.ReadLine(), "drop text Gr\xC3\xBC\xC3\x9F" "e\\tB\\r\\nC");

    EXPECT_EQ(PeerDrags(PlainX, PlainY, {"UTF8_STRING", "refused"}), "status accept=0\nleft\n");
    // Latin-1 text from a program that offers nothing else; the next line
    // the demonstration prints is this drop, so nothing came of the refused one.
    EXPECT_EQ(PeerDrags(TargetX, TargetY, {"STRING", "caf\xE9"}), "status accept=1\nfinished accepted=1\n");
    EXPECT_EQ(demo.ReadLine(), "drop text caf\xC3\xA9");
}

TEST_P(ForeignDragOnScreen, FilesFromAnotherProgramArriveAsAListOfLocalPaths) {
    auto demo = StartDemo();
    EXPECT_EQ(PeerDrags(TargetX, TargetY,
                        {"text/uri-list", "file:///tmp/a%20b.txt\\r\\nfile://localhost/home/%C3%A9t%C3%A9/x\\r\\n"
                                          "# comment\\r\\nhttp://example.org/y\\r\\n"}),
              "status accept=1\nfinished accepted=1\n");
    EXPECT_EQ(demo.ReadLine(), "drop files /tmp/a b.txt|/home/\xC3\xA9t\xC3\xA9/x");
}

TEST_P(ForeignDragOnScreen, TextDraggedOutOfTheProgramArrivesInAnotherProgramAsUtf8) {
    int x = 0, y = 0;
    auto peer = StartPeerTarget({}, x, y);
    auto demo = StartDemo();
    DragFromSourceTo(x + 100, y + 75);
    const std::string enter = peer.ReadLine();
    EXPECT_EQ(enter.rfind("enter UTF8_STRING text/plain;charset=utf-8 text/plain TEXT STRING", 0), 0u) << enter;
    EXPECT_NE(enter.find(" application/x-vandrel-Vandrel%20demo%20cells"), std::string::npos) << enter;
    ASSERT_EQ(Tool({"xdotool", "mouseup", "1"}), 0);
    EXPECT_EQ(peer.ReadLine(), "drop UTF8_STRING " + DraggedText);
    EXPECT_EQ(demo.ReadLine(), "drag drop 1") << "a copy";
    ExpectTheKeyboardReaches(demo);
}

TEST_P(ForeignDragOnScreen, ASecondInstanceTakesTheTextAndTheCellsOfTheFirst) {
    auto second = StartDemo({"500", "400"});
    auto first = StartDemo();
    DragFromSourceTo(500 + 110, 400 + 75);
    ASSERT_EQ(Tool({"xdotool", "mouseup", "1"}), 0);
    EXPECT_EQ(second.ReadLine(), "drop text " + DraggedText);
    EXPECT_EQ(second.ReadLine(), "drop cells cells:1,2");
    EXPECT_EQ(first.ReadLine(), "drag drop 1");
}

TEST_P(ForeignDragOnScreen, ADragRefusedByAnotherProgramOrCancelledWithEscapeEndsAndTheKeyboardStays) {
    int x = 0, y = 0;
    auto refusing = StartPeerTarget({"refuse"}, x, y);
    auto demo = StartDemo();
    DragFromSourceTo(x + 100, y + 75);
    EXPECT_EQ(refusing.ReadLine().rfind("enter ", 0), 0u);
    ASSERT_EQ(Tool({"xdotool", "mouseup", "1"}), 0);
    EXPECT_EQ(demo.ReadLine(), "drag cancel");
    EXPECT_EQ(refusing.ReadLine(), "leave") << "never dropped on";
    ExpectTheKeyboardReaches(demo);
    refusing.Stop();

    auto taking = StartPeerTarget({}, x, y);
    DragFromSourceTo(x + 100, y + 75);
    EXPECT_EQ(taking.ReadLine().rfind("enter ", 0), 0u);
    ASSERT_EQ(Tool({"xdotool", "key", "Escape"}), 0);
    EXPECT_EQ(demo.ReadLine(), "drag cancel");
    EXPECT_EQ(taking.ReadLine(), "leave");
    ASSERT_EQ(Tool({"xdotool", "mouseup", "1"}), 0);
    ExpectTheKeyboardReaches(demo);
}

// Another program takes the keyboard mid-drag: the program lets go of the
// pointer with the button still down, and the release goes to the other
// program's window alone. The drag still drops there, and the next drag
// (now from a program without the keyboard) starts and drops as well.
TEST_P(ForeignDragOnScreen, ADragWhoseReleaseTheProgramNeverSeesEndsAndTheNextDragStarts) {
    int x = 0, y = 0;
    auto peer = StartPeerTarget({}, x, y);
    auto demo = StartDemo();
    const std::string peerWindow = WindowTitled("Drop peer");
    ASSERT_FALSE(peerWindow.empty());
    for (int drag = 1; drag <= 3; ++drag) {
        SCOPED_TRACE("drag " + std::to_string(drag));
        DragFromSourceTo(x + 100, y + 75);
        EXPECT_EQ(peer.ReadLine().rfind("enter ", 0), 0u);
        if (drag == 1) {
            ASSERT_EQ(Tool({"xdotool", "windowfocus", peerWindow}), 0);
            ASSERT_TRUE(xvfb::WaitUntil([&] { return !PointerGrabbed(); }));
        }
        ASSERT_EQ(Tool({"xdotool", "mouseup", "1"}), 0);
        EXPECT_EQ(peer.ReadLine(), "drop UTF8_STRING " + DraggedText);
        EXPECT_EQ(demo.ReadLine(), "drag drop 1");
    }
}

} // namespace

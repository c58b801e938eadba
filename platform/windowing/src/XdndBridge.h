#pragma once
// Drag and drop with other programs over X's drag protocol (XDND, version
// 5), on an X connection of its own. SDL answers the protocol for its own
// windows by itself, accepting every drag without asking the program, so
// our windows name a hidden window of this connection as their drag proxy:
// every message of a drag onto them comes here, and SDL never sees one.
// The same window owns the drag selection when one of our drags goes on
// over another program's window.
//
// Nothing here knows the window system: types are X type names (MIME types
// or atoms such as UTF8_STRING), data is bytes, points are screen points.
// Waits for another program's answer are bounded, so a program that never
// answers cannot hang ours.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace xdnd {

// A step of a drag another program makes over our windows.
struct TIncomingStep {
    enum class TKind { Enter, Position, Leave, Drop };
    TKind Kind = TKind::Position;
    int X = 0, Y = 0;               // Position: the pointer, screen coordinates
    std::vector<std::string> Types; // Enter: the types the other program offers
};

// Our dragged data in an X type; none when it cannot be had in that type.
using TRender = std::function<std::optional<std::string>(const std::string& type)>;

class TBridge {
public:
    // The bridge on the display of $DISPLAY; none when it cannot be opened.
    static std::unique_ptr<TBridge> Open();
    TBridge(const TBridge&) = delete;
    TBridge& operator=(const TBridge&) = delete;
    ~TBridge();

    // The descriptor of the connection: readable when messages came.
    int Descriptor() const;

    // Incoming drags.
    // Makes the X window `window` (one of ours) a drop site of this bridge.
    void AcceptDropsOn(unsigned long window);
    // Reads every message that came and answers the steps of incoming drags
    // among them, in order (outgoing drags' answers are kept for their calls).
    std::vector<TIncomingStep> Read();
    // Tells the other program whether the drop at its last position would
    // be taken (as a copy).
    void AnswerPosition(bool accepted);
    // The dropped data in `type`, asked of the other program at the drop
    // (none when it refuses, sends nothing in time or has gone).
    std::optional<std::string> Fetch(const std::string& type);
    // Tells the other program the drop is over and whether it was taken.
    void FinishDrop(bool accepted);

    // The desktop clipboard (the CLIPBOARD selection). Its owner's window
    // (0 when no program owns it), and its text as UTF-8, read however large
    // (in parts when the owner sends it so); none when it has no owner, has
    // no text or stops answering. Reading never takes the clipboard over.
    unsigned long ClipboardOwner();
    std::optional<std::string> ClipboardText();

    // Outgoing drags (ours, over other programs' windows). `action` is the
    // action proposed ("XdndActionCopy" or "XdndActionMove").
    // At screen point (x, y): none when the window there is one of ours;
    // else the action the other program's window there takes, empty when
    // it refuses (or does not take drags at all). The types and the data
    // are offered from the first window of another program on.
    std::optional<std::string> SourceOver(int x, int y, const std::vector<std::string>& types, const TRender& render,
                                          const std::string& action);
    // Drops on the window of the last SourceOver that took the drag and
    // waits for the other program to take the data; answers the action it
    // reports (empty: refused, nothing taken, or no answer in time). The
    // drag ends.
    std::string SourceDrop();
    // Every press. The presses of a button (left, middle, right) anywhere
    // on the screen since last asked, read with the other messages. A press
    // over no window of ours (the bare desktop, another program's window, a
    // window manager's frame around ours) reaches none of our windows, and
    // the desktop moves no focus for it where no window manager runs, nor
    // where one does when it lands on a frame of ours or the bare desktop:
    // this is how the program learns of it. A press that reached a window
    // of ours carries the same time there.
    struct TPress {
        unsigned long Time = 0;     // the server's
        unsigned long TopLevel = 0; // the child of the root window under the pointer (0: the bare desktop)
        int X = 0, Y = 0;           // where the pointer was on the screen
    };
    std::vector<TPress> TakePresses();

    // Where the pointer is on the screen and which of its buttons are held
    // (left, middle, right: bits 0, 1, 2), as the X server has them now.
    void Pointer(int& x, int& y, unsigned& buttons);
    // Leaves the other program's window (the pointer went back to ours);
    // with `end`, the drag ends too (cancelled).
    void SourceLeave(bool end);

private:
    struct TState;
    explicit TBridge(std::unique_ptr<TState> state);
    std::unique_ptr<TState> F;
};

} // namespace xdnd

// A small program for drag and drop with other programs: one window at
// (x, y) (arguments 2 and 3; default 40, 40), 420 x 300, with three
// children. "target" (20, 20, 180 x 110) takes drops and prints
// "drop text <text>", "drop files <path>|<path>…" and "drop cells <bytes>"
// for what it gets; "plain" (220, 20, 180 x 110) takes none; a press on
// "source" (20, 160, 180 x 110) drags the text "Name<TAB>Value<CR><LF>
// Ärger<TAB>1,5<CR><LF>" and the cells "cells:1,2" (format "Vandrel demo
// cells") and prints "drag drop <effect>" or "drag cancel". A key pressed
// prints "key <virtual key>". Tabs, line breaks and backslashes are printed
// as \t, \r, \n and \\. The program prints "ready" once shown and ends when
// its time (argument 1, seconds; default 30) is up.

#include "graphics/Colors.h"
#include "graphics/GdiDraw.h"
#include "rtl/Encoding.h"
#include "windowing/Backend.h"
#include "windowing/DragDrop.h"
#include "windowing/Focus.h"
#include "windowing/MessageQueue.h"
#include "windowing/Paint.h"
#include "windowing/Timers.h"
#include "windowing/Window.h"
#include "windowing_testing/ReportLines.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace winapi;

namespace {

using reportlines::Escaped;
using reportlines::Say;

// Acts as both ends of a drag. main registers TPanelTarget for one child window and pumps messages
// until a timer posts WM_QUIT; DemoProc starts a drag from the Source window, offering
// TDraggedData under the control of TButtonSource. Data travels as global memory blocks, which
// GetData fills and BlockBytes copies out. DemoProc serves all four windows and tells them apart
// through Colours and Source, which are filled while the children are created.
const String DraggedText = u"Name\tValue\r\n\u00C4rger\t1,5\r\n";
const std::string DraggedCells = "cells:1,2";

// Registering the same name again gives the same number, so this can be called wherever the format
// is needed, and programs that use the same name agree on it.
UINT CellsFormat() {
    return RegisterClipboardFormat(u"Vandrel demo cells");
}

// Copies the data out of the block, since the medium belongs to the caller after GetData and has
// to be released here. Empty when the object refuses the format or the block cannot be locked.
std::vector<Byte> BlockBytes(IDataObject& data, UINT format) {
    FORMATETC request;
    request.cfFormat = format;
    STGMEDIUM medium;
    std::vector<Byte> bytes;
    if (data.GetData(request, medium) != S_OK) return bytes;
    if (const auto* first = static_cast<const Byte*>(GlobalLock(medium.hGlobal))) {
        bytes.assign(first, first + GlobalSize(medium.hGlobal));
        GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(medium);
    return bytes;
}

// Reads 16-bit characters from `at` up to a zero or the end of the block and leaves `at` behind
// the zero, so repeated calls walk through a list. With "a", 0, "b", 0, 0 the calls give "a" (at =
// 4), "b" (at = 8) and then an empty text.
String WideText(const std::vector<Byte>& bytes, std::size_t& at) {
    String text;
    for (; at + 1 < bytes.size(); at += 2) {
        Char c;
        // The bytes are copied because the position in the block need not be aligned for a Char.
        std::memcpy(&c, bytes.data() + at, 2);
        if (!c) {
            at += 2;
            break;
        }
        text.push_back(c);
    }
    return text;
}

class TPanelTarget : public IDropTarget {
public:
    HRESULT DragEnter(IDataObject&, DWORD, TPoint, DWORD& effect) override {
        // On entry `effect` holds what the source allows. Masking it leaves copy or nothing, so a
        // source that offers only a move is refused.
        effect &= DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT DragOver(DWORD, TPoint, DWORD& effect) override {
        effect &= DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT DragLeave() override { return S_OK; }
    // Each format is asked for separately, so one drop can print several lines: the demo's own
    // source yields a text line and a cells line.
    HRESULT Drop(IDataObject& data, DWORD, TPoint, DWORD& effect) override {
        FORMATETC format;
        format.cfFormat = CF_UNICODETEXT;
        if (data.QueryGetData(format) == S_OK) {
            std::size_t at = 0;
            Say("drop text " + Escaped(Utf8(WideText(BlockBytes(data, CF_UNICODETEXT), at))));
        }
        format.cfFormat = CF_HDROP;
        if (data.QueryGetData(format) == S_OK) {
            const std::vector<Byte> block = BlockBytes(data, CF_HDROP);
            std::string names;
            // The names follow the DROPFILES header, each closed by a zero, and an empty name ends
            // the list.
            for (std::size_t at = sizeof(DROPFILES); at < block.size();) {
                const String name = WideText(block, at);
                if (name.empty()) break;
                names += (names.empty() ? "" : "|") + Utf8(name);
            }
            Say("drop files " + names);
        }
        format.cfFormat = CellsFormat();
        if (data.QueryGetData(format) == S_OK) {
            const std::vector<Byte> block = BlockBytes(data, CellsFormat());
            Say("drop cells " + Escaped(std::string(block.begin(), block.end())));
        }
        effect &= DROPEFFECT_COPY;
        return S_OK;
    }
};

// A cursor over the two offered formats; FAt is the index of the next one to hand out.
class TFormats : public IEnumFORMATETC {
public:
    explicit TFormats(UINT at = 0) : FAt(at) {}
    HRESULT Next(UINT count, FORMATETC* formats, UINT* fetched) override {
        const UINT all[] = {CF_UNICODETEXT, CellsFormat()};
        UINT given = 0;
        for (; given < count && FAt < 2; ++given, ++FAt) {
            formats[given] = FORMATETC();
            formats[given].cfFormat = all[FAt];
        }
        if (fetched) *fetched = given;
        // S_OK only when the full count was delivered: asking for 3 from the start gives 2 formats
        // and S_FALSE.
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT Skip(UINT count) override {
        FAt += count;
        return FAt < 2 ? S_OK : S_FALSE;
    }
    HRESULT Reset() override {
        FAt = 0;
        return S_OK;
    }
    HRESULT Clone(std::shared_ptr<IEnumFORMATETC>& clone) override {
        // The copy starts at the current position, not at the beginning.
        clone = std::make_shared<TFormats>(FAt);
        return S_OK;
    }

private:
    UINT FAt;
};

class TDraggedData : public IDataObject {
public:
    HRESULT GetData(const FORMATETC& format, STGMEDIUM& medium) override {
        // After this check only two formats are left, so whatever is not text below is the cells
        // format.
        if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
        std::string bytes = DraggedCells;
        if (format.cfFormat == CF_UNICODETEXT) {
            // The closing zero is part of the block, as CF_UNICODETEXT requires: 23 characters and
            // the zero make 48 bytes. The cells go without one, as 9 bytes.
            const String text = DraggedText + Char(0);
            bytes.assign(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(Char));
        }
        medium = STGMEDIUM();
        medium.tymed = TYMED_HGLOBAL;
        // Moveable memory is a handle, so it has to be locked to get an address. The block passes
        // to the caller, who frees it by releasing the medium.
        medium.hGlobal = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(GlobalLock(medium.hGlobal), bytes.data(), bytes.size());
        GlobalUnlock(medium.hGlobal);
        return S_OK;
    }
    HRESULT GetDataHere(const FORMATETC&, STGMEDIUM&) override { return E_NOTIMPL; }
    HRESULT QueryGetData(const FORMATETC& format) override {
        return format.cfFormat == CF_UNICODETEXT || format.cfFormat == CellsFormat() ? S_OK : DV_E_FORMATETC;
    }
    HRESULT GetCanonicalFormatEtc(const FORMATETC&, FORMATETC&) override { return E_NOTIMPL; }
    HRESULT SetData(const FORMATETC&, STGMEDIUM&, bool) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD, std::shared_ptr<IEnumFORMATETC>& list) override {
        list = std::make_shared<TFormats>();
        return S_OK;
    }
};

class TButtonSource : public IDropSource {
public:
    HRESULT QueryContinueDrag(bool escape, DWORD keys) override {
        // Escape is tested first, so it cancels even when the button is released at the same
        // moment. Otherwise the drag lasts as long as the left button is down.
        if (escape) return DRAGDROP_S_CANCEL;
        return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

std::map<HWND, TColor> Colours;
HWND Source = nullptr;

LRESULT DemoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, paint);
        TRect client;
        GetClientRect(window, client);
        auto found = Colours.find(window);
        // The main window is never entered in Colours and so is painted silver.
        HBRUSH brush = CreateSolidBrush(found == Colours.end() ? clSilver : found->second);
        FillRect(dc, client, brush);
        DeleteObject(brush);
        EndPaint(window, paint);
        return 0;
    }
    if (message == WM_LBUTTONDOWN && window == Source) {
        TDraggedData data;
        TButtonSource source;
        DWORD effect = DROPEFFECT_NONE;
        // Returns only when the drag is over, so the data and source objects can live on the
        // stack. A copy accepted by the target prints "drag drop 1".
        const HRESULT result = DoDragDrop(data, source, DROPEFFECT_COPY | DROPEFFECT_MOVE, effect);
        Say(result == DRAGDROP_S_DROP ? "drag drop " + std::to_string(effect) : "drag cancel");
        return 0;
    }
    if (message == WM_KEYDOWN) {
        Say("key " + std::to_string(wParam));
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

HWND Child(HWND parent, TColor colour, TRect bounds) {
    HWND window = CreateWindowEx(0, u"DragDemo", u"", WS_CHILD | WS_VISIBLE, bounds.Left, bounds.Top,
                                 bounds.Width(), bounds.Height(), parent);
    // The handle is known only after creation; a paint before this line would use silver.
    Colours[window] = colour;
    return window;
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    // The position counts only when both coordinates are given; with x alone both stay 40.
    const int x = argc > 3 ? std::atoi(argv[2]) : 40, y = argc > 3 ? std::atoi(argv[3]) : 40;
    OleInitialize();
    WNDCLASS demo;
    demo.lpfnWndProc = &DemoProc;
    demo.lpszClassName = u"DragDemo";
    RegisterClass(demo);
    // WS_CLIPCHILDREN keeps the silver fill of the main window off its children.
    HWND main = CreateWindowEx(0, u"DragDemo", u"Drag demo", WS_POPUP | WS_CLIPCHILDREN, x, y, 420, 300, nullptr);
    HWND target = Child(main, clLime, Bounds(20, 20, 180, 110));
    Child(main, clYellow, Bounds(220, 20, 180, 110));
    Source = Child(main, clBlue, Bounds(20, 160, 180, 110));
    RegisterDragDrop(target, std::make_shared<TPanelTarget>());
    ShowWindow(main, SW_SHOW);
    UpdateWindow(main);
    SetFocus(main);
    // The timer has no window, so its callback runs from DispatchMessage in the loop below. The 2
    // becomes the program's exit code.
    SetTimer(nullptr, 0, Cardinal(seconds) * 1000, [](HWND, UINT, NativeUInt, DWORD) { PostQuitMessage(2); });

    MSG message;
    bool announced = false;
    while (true) {
        // The queue is emptied before WaitMessage, which sleeps until something new arrives.
        while (PeekMessage(message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                // The windows go first, while OLE, with which the drop target is registered, is
                // still initialised.
                DestroyWindow(main);
                OleUninitialize();
                return int(message.wParam);
            }
            TranslateMessage(message);
            DispatchMessage(message);
        }
        // Said after the first emptying of the queue, so whoever waits for "ready" finds the
        // window shown and the drop target registered.
        if (!announced) {
            Say("ready");
            announced = true;
        }
        WaitMessage();
    }
}

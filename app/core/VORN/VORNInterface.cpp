/*
 * Turns the C-style entry points of the substance library into calls on Unicode texts and string
 * lists. Creation finds the file through the registry or the user, loads it, binds the function
 * pointers and starts the library; only then is the shared instance published and the first error
 * check made. Later calls check that the instance exists, convert their texts to ANSI, call the
 * library and turn a reported error text into an exception. Output texts go through one fetch
 * helper that retries with a larger buffer, and list texts are then split into the caller's list.
 * Two static flags admit construction and destruction only through the singleton functions.
 */
#include "VORN/VORNInterface.h"

#include "VORN/VORNRegistry.h"
#include "core/UserInteraction.h"
#include "os/FilePath.h"
#include "os/FileUtils.h"
#include "rtl/Assert.h"
#include "rtl/Encoding.h"
#include "rtl/StringList.h"
#include "rtl/StringUtils.h"

#include <string>

namespace {

constexpr const Char* BridgeClassName = u"TVORNInterface";

// Initial buffer sizes of the output texts.
constexpr Integer ShortText = 100;
// These are starting sizes, not limits: a text that does not fit costs a second call in FetchText.
constexpr Integer InfoListText = 1501;
constexpr Integer SubstanceListText = 3901;
constexpr Integer MetaboliteListText = 381;
constexpr Integer BooleanText = 10;

// Builds the common message form, for example "TVORNInterface.ImportSubstances : Error, empty
// filepath". It never returns, so callers need no code after it.
[[noreturn]] void RaiseFor(const Char* aOperation, const String& aWhat) {
    throw Exception(Format(u"%s.%s : %s", {BridgeClassName, aOperation, aWhat}));
}

// A value made only of blanks counts as empty. The trimmed text is used for the test alone;
// callers go on to pass the value as it was given.
void RequireNotBlank(const String& aValue, const Char* aOperation, const Char* aWhat) {
    // The String wrapper is needed because two plain character pointers cannot be joined with +.
    if (Trim(aValue).empty()) RaiseFor(aOperation, String(u"Error, empty ") + aWhat);
}

// The blank test comes first, so an empty path gets its own message instead of one about a file
// with an empty name.
void RequireFile(const String& aFilePath, const Char* aOperation) {
    RequireNotBlank(aFilePath, aOperation, u"filepath");
    if (!FileExists(aFilePath)) RaiseFor(aOperation, u"File \"" + aFilePath + u"\" does not exist.");
}

// Calls an entry point that answers an output text: first with a buffer of
// `aInitialSize` blanks, then, when the library answers false, once more with
// a buffer of the size it asked for. `aAfterCall` runs after each call. The
// buffer always has one byte more than the size passed, for the zero.
template <class TCall, class TAfterCall>
String FetchText(Integer aInitialSize, TCall&& aCall, TAfterCall&& aAfterCall) {
    // Passed by address: it tells the library the room available and, after an answer of false,
    // holds the room it wants. With a start of 100 the first buffer has 101 bytes; if the library
    // then sets 250, the second has 251.
    Integer size = aInitialSize;
    std::string buffer(static_cast<size_t>(size), ' ');
    buffer.push_back('\0');
    // The library receives the address of this pointer as well, so it may point it elsewhere or
    // set it to null. The result is therefore read through the pointer and not from the buffer.
    char* text = buffer.data();
    bool done = aCall(&text, &size);
    // Runs before the answer is looked at, so an error check that throws here ends the fetch
    // without a second call.
    aAfterCall();
    if (!done) {
        // The size came from the library and is converted to an unsigned type next, where a
        // negative number would become a huge length.
        Assert(size >= 0, u"The substance library asked for a negative text size");
        buffer.assign(static_cast<size_t>(size), ' ');
        buffer.push_back('\0');
        // Set again because the new buffer may lie at another address and the first call may have
        // changed the pointer.
        text = buffer.data();
        done = aCall(&text, &size);
        aAfterCall();
        Assert(done, u"The substance library answered false twice for one output text");
    }
    // Converts to a String of its own while the buffer still exists; a null pointer gives an empty
    // text.
    return text ? FromAnsi(text) : String();
}

// Splits a list text on ";" only, honouring double quotes, into the list.
void FillList(TStringList& aList, const String& aText) {
    // The separator, quote and strict settings must be in place before the text is assigned, since
    // they steer the split. Strict mode keeps blanks inside items: a b;"c;d" gives the two items a
    // b and c;d.
    aList.SetDelimiter(u';');
    aList.SetQuoteChar(u'"');
    aList.SetStrictDelimiter(true);
    aList.SetDelimitedText(aText);
}

// An existing list emptied, or a new one handed back.
TStringList& EmptyList(TStringList*& aList) {
    // The parameter is a reference to the caller's pointer, so a list created here belongs to the
    // caller at once, even if a later library call throws.
    if (aList)
        aList->Clear();
    else
        aList = Create<TStringList>();
    return *aList;
}

// The same, freeing the information lists attached to the existing list.
TStringList& EmptyListAndObjects(TStringList*& aList) {
    if (aList)
        for (Integer i = 0; i < aList->Count(); ++i) {
            // The item is detached before its object is freed, so the list never holds a pointer
            // to a freed object.
            TObject* object = aList->Objects(i);
            aList->SetObjects(i, nullptr);
            Free(object);
        }
    return EmptyList(aList);
}

// Asks the user for the library's file; an empty text when cancelled.
String AskForLibrary() {
    // The registry value's name fills the placeholder, so the message speaks of "vorn_dll.dll".
    ShowWarning(Format(u"Cannot find the file %s.dll, it has possibly been moved to another location.",
                       {TVORNInterface::LibraryPathValue}) +
                u"\r\rPlease use the open dialog to locate this file yourself.");
    TOpenFileRequest request;
    // The library is a shared object here, not a DLL.
    request.Filter = u"Shared libraries (*.so)|*.so|All files (*.*)|*.*";
    String fileName;
    // A cancelled dialog must yield an empty text, because the callers take that as the sign that
    // no library was chosen.
    if (!UserInteraction().OpenFile(request, fileName)) fileName.clear();
    return fileName;
}

// The library's file: a machine-wide value naming an existing file wins (and
// removes the user's copy), else the user's value, else the machine-wide one;
// when the chosen value names no file the user is asked and the file chosen
// is stored for the user; a cancelled dialog stores nothing.
String LocateLibrary() {
    // The registry singleton must already exist here; AfterConstruction and Version both see to
    // that first.
    TVORNRegistry& registry = TVORNRegistry::GetSingleton();
    const String name = TVORNInterface::LibraryPathValue;
    // Stores the choice under the user's key and never the machine-wide one, so the next start
    // finds it without asking.
    const auto askAndStore = [&] {
        const String answer = AskForLibrary();
        if (!answer.empty()) registry.HKCUSetStr(name, answer);
        return answer;
    };

    // Deleting the user's value makes the next test fail, so control falls through to the
    // machine-wide value. If the machine-wide value names a missing file, the user's value stays
    // and is tried first.
    if (registry.HKLMVarExists(name, false) && FileExists(registry.HKLMGetStr(name)) &&
        registry.HKCUVarExists(name, false))
        registry.HKCUDelVar(name);

    if (registry.HKCUVarExists(name, false)) {
        const String path = registry.HKCUGetStr(name);
        // A user value that names no file leads straight to the dialog. The machine-wide value
        // needs no second try: had it named an existing file, the user's value would have been
        // deleted above.
        return FileExists(path) ? path : askAndStore();
    }
    if (registry.HKLMVarExists(name, false)) {
        const String path = registry.HKLMGetStr(name);
        return FileExists(path) ? path : askAndStore();
    }
    return askAndStore();
}

// Binds one entry point; a missing one raises the binding message.
template <class F>
void Bind(const os::DynamicLibrary& aLibrary, F& aSlot, const Char* aName, const Char* aOperation) {
    // The cast takes the slot's type on trust: nothing checks that the exported function has that
    // signature, so the slot types must match the library's declarations.
    aSlot = reinterpret_cast<F>(aLibrary.FindSymbol(aName));
    if (!aSlot) RaiseFor(aOperation, String(u"Failure locating the addres of procedure / function ") + aName);
}

// Creates TVORNRegistry for as long as it is needed, unless it exists.
class TRegistryInUse {
public:
    // Remembers whether the singleton was made here. When a bridge is alive the registry object is
    // the bridge's, and destroying it at the end of the scope would take it away from its owner.
    TRegistryInUse() : FOwned(!TVORNRegistry::Created()) {
        if (FOwned) TVORNRegistry::CreateSingleton(VORNKeyName);
    }
    ~TRegistryInUse() {
        if (FOwned) TVORNRegistry::DestroySingleton();
    }
    // A copy would carry the same ownership flag and destroy the singleton a second time, so
    // copying is ruled out.
    TRegistryInUse(const TRegistryInUse&) = delete;
    TRegistryInUse& operator=(const TRegistryInUse&) = delete;

private:
    bool FOwned;
};

} // namespace

// ---- class level

void TVORNInterface::CreateSingleton(const String& aDecimalSeparator) {
    if (FInstance)
        throw Exception(Format(u"%s.%s : Error, object already created, use %s.GetSingleton.",
                               {BridgeClassName, u"CreateSingleton", BridgeClassName}));
    // A bridge that still exists when the program ends is destroyed then.
    static struct TProgramEnd {
        // The static object is set up on the first call that gets this far, and its destructor
        // runs at program exit. DestroySingleton does nothing without an instance, so an earlier
        // destruction or a failed creation does no harm here.
        ~TProgramEnd() { DestroySingleton(); }
    } programEnd;

    // Opens the constructor's guard. The destroying flag is raised too, because a failure below
    // has to free the half-built bridge, which CheckFreeAllowed would otherwise refuse.
    FCreating = true;
    FDestroying = true;
    TVORNInterface* bridge = nullptr;
    try {
        bridge = new TVORNInterface(aDecimalSeparator);
        // Called explicitly, as the constructor only stores the separator. The pointer is already
        // set at this point, so the handler can free the object if loading, binding or starting
        // throws.
        bridge->AfterConstruction();
    } catch (...) {
        // The half-built bridge is taken down like a whole one.
        if (bridge) Free(bridge);
        // Both flags are reset here as well, since the constructor itself may have thrown, leaving
        // no bridge whose BeforeDestruction would lower the destroying flag.
        FCreating = false;
        FDestroying = false;
        throw;
    }
    // Published only after a complete start, so a failed creation leaves no instance and
    // CreateSingleton can be called again.
    FInstance = bridge;
    FCreating = false;
    FDestroying = false;
    // Must follow the publishing, because TestForException begins with CheckCreated. If it throws,
    // the bridge stays in place and the caller can still use or destroy it.
    FInstance->TestForException();
}

TVORNInterface& TVORNInterface::GetSingleton() {
    CheckCreated(u"GetSingleton");
    return *FInstance;
}

bool TVORNInterface::Created() {
    return FInstance != nullptr;
}

void TVORNInterface::DestroySingleton() {
    if (!FInstance) return;
    TVORNInterface* bridge = FInstance;
    // Cleared before the object is freed, so that during the teardown Created answers false and
    // operations are refused.
    FInstance = nullptr;
    // Lets CheckFreeAllowed pass; BeforeDestruction lowers the flag again.
    FDestroying = true;
    Free(bridge);
}

void TVORNInterface::CheckCreated(const Char* aOperation) {
    if (!FInstance)
        throw Exception(Format(u"%s.%s : Error, object not created, use %s.CreateSingleton.",
                               {BridgeClassName, aOperation, BridgeClassName}));
}

String TVORNInterface::Version() {
    // Declared before the library object, so it is destroyed after it, and needed before
    // LocateLibrary, which reads the registry singleton.
    TRegistryInUse registry;
    const String path = LocateLibrary();
    if (Trim(path).empty()) RaiseFor(u"Version", u"Error locating the VORN dll path");
    os::DynamicLibrary library(path);
    vorn::TGetText version = nullptr;
    Bind(library, version, u"Version", u"Version");
    // There is no error check after the call: only the version function is bound here, and
    // TestForException needs a bridge. The answer is already a String of its own when the local
    // library object goes out of scope.
    return FetchText(ShortText, version, [] {});
}

// ---- life of the bridge

TVORNInterface::TVORNInterface(const String& aDecimalSeparator) : FDecimalSeparator(aDecimalSeparator) {
    // The constructor is public, so this flag, raised only while CreateSingleton runs, is what
    // keeps other code from making a second bridge.
    if (!FCreating)
        throw Exception(Format(u"%s.%s : Error, do not use %s.Create, use %s.CreateSingleton.",
                               {BridgeClassName, u"Create", BridgeClassName, BridgeClassName}));
}

void TVORNInterface::AfterConstruction() {
    TObject::AfterConstruction();
    FVORNDBConnected = false;
    // An existing registry singleton is taken over rather than created twice. BeforeDestruction
    // destroys it in either case, so no one else should count on keeping it beyond the bridge.
    if (!TVORNRegistry::Created()) TVORNRegistry::CreateSingleton(VORNKeyName);
    const String path = LocateLibrary();
    // Reached with an empty path when the user cancels the dialog. The exception makes
    // CreateSingleton take the bridge down.
    if (Trim(path).empty()) RaiseFor(u"Create", u"Error locating the VORN dll path");
    FDLLHandle.Load(path);
    // Binding must come between loading and starting: it looks the names up in the loaded library
    // and fills the pointer that StartLibrary calls.
    BindEntryPoints();
    StartLibrary(path);
}

// All entry points are required: the first missing name raises, the slots after it stay null, and
// CreateSingleton discards the bridge. A new entry point needs a slot in the class and a line
// here.
void TVORNInterface::BindEntryPoints() {
    const Char* operation = u"Create";
    Bind(FDLLHandle, FVORNCreate, u"Create", operation);
    Bind(FDLLHandle, FVORNDestroy, u"Destroy", operation);
    Bind(FDLLHandle, FVORNOpenUI, u"OpenUI", operation);
    Bind(FDLLHandle, FVORNSetModelVersions, u"SetModelVersions", operation);
    Bind(FDLLHandle, FVORNSetCompartments, u"SetCompartments", operation);
    Bind(FDLLHandle, FVORNGetSubstancesGUIDList, u"GetSubstancesGUIDList", operation);
    Bind(FDLLHandle, FVORNGetSubstanceInfoListByGUID, u"GetSubstanceInfoListByGUID", operation);
    Bind(FDLLHandle, FVORNGetSubstanceCodeByGUID, u"GetSubstanceCodeByGUID", operation);
    Bind(FDLLHandle, FVORNGetGUIDBySubstanceCode, u"GetGUIDBySubstanceCode", operation);
    Bind(FDLLHandle, FVORNEnsureUniqueSubstCode, u"EnsureUniqueSubstCode", operation);
    Bind(FDLLHandle, FVORNGetSubstanceChecksumByGUID, u"GetSubstanceChecksumByGUID", operation);
    Bind(FDLLHandle, FVORNGetMetabolitesGUIDList, u"GetMetabolitesGUIDList", operation);
    Bind(FDLLHandle, FVORNGetMetaboliteInfoListByGUID, u"GetMetaboliteInfoListByGUID", operation);
    Bind(FDLLHandle, FVORNGetMetabolitesList, u"GetMetabolitesList", operation);
    Bind(FDLLHandle, FVORNVersion, u"Version", operation);
    Bind(FDLLHandle, FVORNGetLastError, u"GetLastError", operation);
    Bind(FDLLHandle, FVORNIncompleteAttributeName, u"IncompleteAttributeName", operation);
    Bind(FDLLHandle, FVORNIncompleteMetabsAttributeName, u"IncompleteMetabsAttributeName", operation);
    Bind(FDLLHandle, FVORNChecksumName, u"ChecksumName", operation);
    Bind(FDLLHandle, FVORNVanTHoffTempConversion, u"VanTHoffTempConversion", operation);
    Bind(FDLLHandle, FVORNShowSubstanceErrorMessages, u"ShowSubstanceErrorMessages", operation);
    Bind(FDLLHandle, FVORNImportSubstances, u"ImportSubstances", operation);
    Bind(FDLLHandle, FVORNImportMetabolites, u"ImportMetabolites", operation);
    Bind(FDLLHandle, FVORNBooleanToStr, u"BooleanToStr", operation);
    Bind(FDLLHandle, FVORNStrToBoolean, u"StrToBoolean", operation);
    Bind(FDLLHandle, FVORNBooleanTrue, u"BoolTrue", operation);
    Bind(FDLLHandle, FVORNBooleanFalse, u"BoolFalse", operation);
}

// The library starts in its own folder; the working folder is set back
// afterwards in every case.
void TVORNInterface::StartLibrary(const String& aLibraryPath) {
    const String workingFolder = GetCurrentDir();
    // A path that is a bare file name has no folder part; the working folder is then left as it
    // is.
    const String libraryFolder = ExtractFilePath(aLibraryPath);
    if (!libraryFolder.empty()) SetCurrentDir(libraryFolder);
    try {
        // An answer of false is not treated as a failure: it is only kept for VORNDBConnected, and
        // the start goes on. An error text is picked up later by TestForException.
        FVORNDBConnected = FVORNCreate(ToAnsi(FDecimalSeparator).c_str());
    } catch (const Exception& e) {
        // The folder is restored before the message is shown, so the program is back in its own
        // folder while the user reads it. The rethrow then lets CreateSingleton undo the creation.
        SetCurrentDir(workingFolder);
        ShowError(e.Message());
        throw;
    } catch (const std::exception& e) {
        // Same steps for standard exceptions, whose narrow text is converted from UTF-8 first.
        SetCurrentDir(workingFolder);
        ShowError(FromUtf8(e.what()));
        throw;
    }
    SetCurrentDir(workingFolder);
}

void TVORNInterface::CheckFreeAllowed() const {
    // The flag is up during DestroySingleton and also during CreateSingleton, where a failed start
    // must be able to free its bridge.
    if (!FDestroying)
        throw Exception(Format(u"%s.%s : Error, do not use %s.Destroy, this would destroy the singleton "
                               u"object, use %s.DestroySingleton !",
                               {BridgeClassName, u"Destroy", BridgeClassName, BridgeClassName}));
}

void TVORNInterface::BeforeDestruction() {
    // The slot is null when loading failed or binding stopped before it. The call has to precede
    // the unloading, because the pointer leads into the library's code.
    if (FVORNDestroy) FVORNDestroy();
    FDLLHandle.Free();
    // Ends the registry singleton together with the bridge; a later CreateSingleton makes a new
    // one.
    TVORNRegistry::DestroySingleton();
    // Lowered for the next bridge, so that freeing that one directly is refused again.
    FDestroying = false;
    TObject::BeforeDestruction();
}

// ---- calls into the library

void TVORNInterface::TestForException() {
    CheckCreated(u"TestForException");
    // Fetched with an empty after-call step: passing this check itself, as the other operations
    // do, would make it call itself without end.
    const String text = FetchText(ShortText, FVORNGetLastError, [] {});
    if (!Trim(text).empty()) throw EVORNException(Format(u"EVORNException: %s", {text}));
}

void TVORNInterface::GetSubstancesGUIDList(bool aWithObjects, bool aOnlyRequiredAttribs,
                                           TStringList*& aSubstancesGUIDList) {
    CheckCreated(u"GetSubstancesGUIDList");
    // Frees the information lists left from an earlier call before refilling. The caller's pointer
    // is valid from here on, so the list remains the caller's to free if the fetch below throws.
    TStringList& list = EmptyListAndObjects(aSubstancesGUIDList);
    FillList(list, FetchText(SubstanceListText, FVORNGetSubstancesGUIDList, [this] { TestForException(); }));
    if (!aWithObjects) return;
    for (Integer i = 0; i < list.Count(); ++i) {
        // Starts as null for each item, so that the call below creates a separate list for every
        // GUID.
        TStringList* info = nullptr;
        try {
            GetSubstanceInfoListByGUID(list.Strings(i), aOnlyRequiredAttribs, info);
        } catch (...) {
            // This list is not yet attached to an item, so nobody else would free it. Lists
            // attached in earlier rounds stay with the caller's list and are freed when it is next
            // passed in.
            Free(info);
            throw;
        }
        list.SetObjects(i, info);
    }
}

void TVORNInterface::GetSubstanceInfoListByGUID(const String& aSubstanceGUID, bool aOnlyRequiredAttribs,
                                                TStringList*& aSubstanceInfoList) {
    CheckCreated(u"GetSubstanceInfoListByGUID");
    // Checked before the list is emptied, so a blank GUID leaves the caller's list as it was.
    RequireNotBlank(aSubstanceGUID, u"GetSubstanceInfoListByGUID", u"substance guid");
    // Held in a local variable because the lambda may run twice and passes a pointer into this
    // text each time.
    const AnsiString guid = ToAnsi(aSubstanceGUID);
    TStringList& list = EmptyList(aSubstanceInfoList);
    FillList(list, FetchText(
                       InfoListText,
                       [&](char** text, Integer* size) {
                           return FVORNGetSubstanceInfoListByGUID(guid.c_str(), aOnlyRequiredAttribs, text,
                                                                  size);
                       },
                       [this] { TestForException(); }));
}

namespace {
// The output text of an entry point that takes one text.
template <class TAfterCall>
String TextByText(vorn::TGetTextByText aEntryPoint, const String& aKey, TAfterCall&& aAfterCall) {
    // Keeps the converted key alive over both possible calls of the entry point.
    const AnsiString key = ToAnsi(aKey);
    return FetchText(
        ShortText, [&](char** text, Integer* size) { return aEntryPoint(key.c_str(), text, size); },
        aAfterCall);
}
} // namespace

String TVORNInterface::GetSubstanceChecksumByGUID(const String& aSubstanceGUID) {
    CheckCreated(u"GetSubstanceChecksumByGUID");
    RequireNotBlank(aSubstanceGUID, u"GetSubstanceChecksumByGUID", u"substance guid");
    return TextByText(FVORNGetSubstanceChecksumByGUID, aSubstanceGUID, [this] { TestForException(); });
}

String TVORNInterface::GetSubstanceCodeByGUID(const String& aSubstanceGUID) {
    CheckCreated(u"GetSubstanceCodeByGUID");
    RequireNotBlank(aSubstanceGUID, u"GetSubstanceCodeByGUID", u"substance guid");
    return TextByText(FVORNGetSubstanceCodeByGUID, aSubstanceGUID, [this] { TestForException(); });
}

String TVORNInterface::GetGUIDBySubstanceCode(const String& aSubstanceCode) {
    CheckCreated(u"GetGUIDBySubstanceCode");
    RequireNotBlank(aSubstanceCode, u"GetGUIDBySubstanceCode", u"substance code");
    return TextByText(FVORNGetGUIDBySubstanceCode, aSubstanceCode, [this] { TestForException(); });
}

String TVORNInterface::EnsureUniqueSubstCode(const String& aSubstanceCode) {
    CheckCreated(u"EnsureUniqueSubstCode");
    RequireNotBlank(aSubstanceCode, u"EnsureUniqueSubstCode", u"substance code");
    return TextByText(FVORNEnsureUniqueSubstCode, aSubstanceCode, [this] { TestForException(); });
}

void TVORNInterface::GetMetaboliteGUIDList(const String& aSubstanceGUID, Integer aCompartmentID,
                                           bool aWithObjects, bool aOnlyRequiredAttribs,
                                           TStringList*& aMetabolitesInfoList) {
    CheckCreated(u"GetMetaboliteGUIDList");
    RequireNotBlank(aSubstanceGUID, u"GetMetaboliteGUIDList", u"substance guid");
    const AnsiString guid = ToAnsi(aSubstanceGUID);
    // Works like GetSubstancesGUIDList: old attached lists are freed, the GUIDs are filled in, and
    // each item gets an information list only when objects are asked for.
    TStringList& list = EmptyListAndObjects(aMetabolitesInfoList);
    FillList(list, FetchText(
                       SubstanceListText,
                       [&](char** text, Integer* size) {
                           return FVORNGetMetabolitesGUIDList(guid.c_str(), aCompartmentID, text, size);
                       },
                       [this] { TestForException(); }));
    if (!aWithObjects) return;
    for (Integer i = 0; i < list.Count(); ++i) {
        TStringList* info = nullptr;
        try {
            // Both the parent's GUID and the item's own are needed here, together with the same
            // compartment that selected the GUIDs.
            GetMetaboliteInfoListByGUID(aSubstanceGUID, list.Strings(i), aCompartmentID, aOnlyRequiredAttribs,
                                        info);
        } catch (...) {
            // Frees the list that has not been attached yet; those of earlier items remain with
            // the caller's list.
            Free(info);
            throw;
        }
        list.SetObjects(i, info);
    }
}

void TVORNInterface::GetMetaboliteInfoListByGUID(const String& aParentGUID, const String& aMetaboliteGUID,
                                                 Integer aCompartmentID, bool aOnlyRequiredAttribs,
                                                 TStringList*& aSubstanceInfoList) {
    CheckCreated(u"GetMetaboliteInfoListByGUID");
    // Both GUIDs are checked before the list is touched, each with its own wording in the message.
    RequireNotBlank(aParentGUID, u"GetMetaboliteInfoListByGUID", u"parent guid");
    RequireNotBlank(aMetaboliteGUID, u"GetMetaboliteInfoListByGUID", u"metabolite guid");
    const AnsiString parent = ToAnsi(aParentGUID);
    const AnsiString metabolite = ToAnsi(aMetaboliteGUID);
    TStringList& list = EmptyList(aSubstanceInfoList);
    FillList(list, FetchText(
                       InfoListText,
                       [&](char** text, Integer* size) {
                           return FVORNGetMetaboliteInfoListByGUID(parent.c_str(), metabolite.c_str(),
                                                                   aCompartmentID, aOnlyRequiredAttribs, text,
                                                                   size);
                       },
                       [this] { TestForException(); }));
}

void TVORNInterface::GetMetabolitesList(const String& aParentGUID, Integer aCompartmentID,
                                        TStringList*& aMetabolitesGUIDList) {
    CheckCreated(u"GetMetabolitesList");
    RequireNotBlank(aParentGUID, u"GetMetabolitesList", u"parent guid");
    const AnsiString parent = ToAnsi(aParentGUID);
    // Only empties the list: nothing is attached to the items here, and objects already attached
    // to an existing list are not freed by this call.
    TStringList& list = EmptyList(aMetabolitesGUIDList);
    FillList(list, FetchText(
                       MetaboliteListText,
                       [&](char** text, Integer* size) {
                           return FVORNGetMetabolitesList(parent.c_str(), aCompartmentID, text, size);
                       },
                       [this] { TestForException(); }));
}

void TVORNInterface::OpenUI(const String& aSubstanceGUID, bool aCloseConfirmation) {
    CheckCreated(u"OpenUI");
    // The GUID is not checked for blanks, unlike in most operations that take one; an empty text
    // reaches the library as it is.
    FVORNOpenUI(ToAnsi(aSubstanceGUID).c_str(), aCloseConfirmation);
    TestForException();
}

bool TVORNInterface::SetModelVersions(const String& aModelVersions) {
    CheckCreated(u"SetModelVersions");
    // The answer is saved first, since the error check makes a library call of its own. If an
    // error is reported, the exception takes the place of the answer.
    const bool answer = FVORNSetModelVersions(ToAnsi(aModelVersions).c_str());
    TestForException();
    return answer;
}

bool TVORNInterface::SetCompartments(const String& aCompartments) {
    CheckCreated(u"SetCompartments");
    const bool answer = FVORNSetCompartments(ToAnsi(aCompartments).c_str());
    TestForException();
    return answer;
}

String TVORNInterface::IncompleteAttributeName() {
    CheckCreated(u"IncompleteAttributeName");
    return FetchText(ShortText, FVORNIncompleteAttributeName, [this] { TestForException(); });
}

String TVORNInterface::IncompleteMetabsAttributeName() {
    CheckCreated(u"IncompleteMetabsAttributeName");
    return FetchText(ShortText, FVORNIncompleteMetabsAttributeName, [this] { TestForException(); });
}

String TVORNInterface::ChecksumName() {
    CheckCreated(u"ChecksumName");
    return FetchText(ShortText, FVORNChecksumName, [this] { TestForException(); });
}

double TVORNInterface::VanTHoffTempConversion(double aRefValue, double aRefTempC, double aTargetTempC,
                                              double aMolarEnthalpyKJMol) {
    CheckCreated(u"VanTHoffTempConversion");
    // Values go through unchanged and in the same order; a reported error discards the number.
    const double answer =
        FVORNVanTHoffTempConversion(aRefValue, aRefTempC, aTargetTempC, aMolarEnthalpyKJMol);
    TestForException();
    return answer;
}

bool TVORNInterface::ShowSubstanceErrorMessages(const String& aSubstanceGUID) {
    CheckCreated(u"ShowSubstanceErrorMessages");
    RequireNotBlank(aSubstanceGUID, u"ShowSubstanceErrorMessages", u"substance guid");
    const bool answer = FVORNShowSubstanceErrorMessages(ToAnsi(aSubstanceGUID).c_str());
    TestForException();
    return answer;
}

Integer TVORNInterface::ImportSubstances(const String& aFilePath, const String& aFieldSep,
                                         const String& aDecimalSep, const String& aTextQualifier, bool aLock,
                                         bool aEnsure) {
    CheckCreated(u"ImportSubstances");
    // Only the path is checked here. Separators and text qualifier are handed on as given, even
    // when empty.
    RequireFile(aFilePath, u"ImportSubstances");
    const Integer answer =
        FVORNImportSubstances(ToAnsi(aFilePath).c_str(), ToAnsi(aFieldSep).c_str(),
                              ToAnsi(aDecimalSep).c_str(), ToAnsi(aTextQualifier).c_str(), aLock, aEnsure);
    TestForException();
    return answer;
}

Integer TVORNInterface::ImportMetabolites(const String& aFilePath, const String& aFieldSep,
                                          const String& aDecimalSep, const String& aTextQualifier,
                                          bool aEnsure) {
    CheckCreated(u"ImportMetabolites");
    RequireFile(aFilePath, u"ImportMetabolites");
    // Differs from ImportSubstances in having no lock argument; the path check and the error check
    // are the same.
    const Integer answer =
        FVORNImportMetabolites(ToAnsi(aFilePath).c_str(), ToAnsi(aFieldSep).c_str(),
                               ToAnsi(aDecimalSep).c_str(), ToAnsi(aTextQualifier).c_str(), aEnsure);
    TestForException();
    return answer;
}

String TVORNInterface::BooleanToStr(bool aBool) {
    CheckCreated(u"BooleanToStr");
    // Starts with room for 10 characters plus the zero; a longer word is fetched by the second
    // call.
    return FetchText(
        BooleanText, [&](char** text, Integer* size) { return FVORNBooleanToStr(aBool, text, size); },
        [this] { TestForException(); });
}

bool TVORNInterface::StrToBoolean(const String& aStrBool) {
    CheckCreated(u"StrToBoolean");
    // A blank text is not refused here; what it means is left to the library.
    const bool answer = FVORNStrToBoolean(ToAnsi(aStrBool).c_str());
    TestForException();
    return answer;
}

String TVORNInterface::BooleanTrue() {
    CheckCreated(u"BooleanTrue");
    return FetchText(BooleanText, FVORNBooleanTrue, [this] { TestForException(); });
}

String TVORNInterface::BooleanFalse() {
    CheckCreated(u"BooleanFalse");
    return FetchText(BooleanText, FVORNBooleanFalse, [this] { TestForException(); });
}

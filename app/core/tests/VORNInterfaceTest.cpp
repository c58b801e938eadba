// The substance-library bridge against the libvorn.so the project builds (and
// two test builds of it), with a private registry and a scripted user.

#include "VORN/VORNInterface.h"

#include "VORN/VORNRegistry.h"
#include "coretesting/ScriptedUserInteraction.h"
#include "coretesting/TestFolders.h"
#include "os/FileUtils.h"
#include "os/Registry.h"
#include "rtl/Encoding.h"
#include "rtl/StringList.h"
#include "rtl/StringUtils.h"
#include "rtltesting/ExceptionMessage.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

using TCallKind = TScriptedUserInteraction::TCallKind;

const String Library = FromUtf8(VORN_LIBRARY);
// A build with two extra functions, one that counts the calls into the library and one that sets
// the error text of the next call.
const String HooksLibrary = FromUtf8(VORN_TEST_HOOKS_LIBRARY);
// A build that lacks the entry point ImportMetabolites.
const String LibraryWithoutExport = FromUtf8(VORN_WITHOUT_EXPORT_LIBRARY);
const String ExamplofenGUID = u"{6A0E2F4C-1B7D-4E59-9C31-2D8F0A4B7E11}";
const String DraftazoleGUID = u"{D41B6E08-7F2C-49A3-85E6-0C9A3B1D7F24}";
// The same key is used below both HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER; the tests on finding
// the library differ in which of the two holds a usable path.
const Char* KeyPath = u"SOFTWARE\\Brennhoven\\VORN";

void WriteLibraryPath(HKEY root, const String& path) {
    TRegistry registry;
    registry.SetRootKey(root);
    // The key is created if it is not there yet, as the sandbox registry may start without it.
    // ASSERT_TRUE requires the function to stay void.
    ASSERT_TRUE(registry.OpenKey(KeyPath, true));
    registry.WriteString(TVORNInterface::LibraryPathValue, path);
}

// An absent key or value gives nullopt, which keeps "nothing stored" apart from an empty path. The
// key is opened for reading, so looking does not create what a test expects to be absent.
std::optional<String> LibraryPath(HKEY root) {
    TRegistry registry(KEY_READ);
    registry.SetRootKey(root);
    if (!registry.OpenKeyReadOnly(KeyPath) || !registry.ValueExists(TVORNInterface::LibraryPathValue))
        return std::nullopt;
    return registry.ReadString(TVORNInterface::LibraryPathValue);
}

// A GUID list or information list handed out by the bridge, freed with the
// information lists attached to it.
struct TOwnedList {
    TStringList* List = nullptr;
    ~TOwnedList() {
        // List is tested first because it stays null when the bridge raised before handing out a
        // list. The attached lists go before the list that holds the pointers to them.
        for (Integer i = 0; List && i < List->Count(); ++i)
            Free(List->Objects(i));
        Free(List);
    }
    // The result still belongs to the list; a caller must not free it or keep it beyond the next
    // refill.
    TStringList* Info(Integer index) const { return static_cast<TStringList*>(List->Objects(index)); }
};

class VORNInterface : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so the folder exists for the copy. Each
    // test gets its own store, since imports write to it, and VORN_STORE must be set before a
    // bridge is created because the library opens the store as it starts.
    VORNInterface() {
        std::filesystem::copy_file(VORN_EXAMPLE_STORE, Utf8(FStore / u"vorn.sqlite"));
        setenv("VORN_STORE", Utf8(FStore / u"vorn.sqlite").c_str(), 1);
    }
    ~VORNInterface() override {
        // Runs after tests that created no bridge or have already destroyed it, so both calls must
        // accept that there is nothing to destroy. The members go after this body, so the registry
        // sandbox and the store folder outlast the bridge.
        TVORNInterface::DestroySingleton();
        TVORNRegistry::DestroySingleton();
        unsetenv("VORN_STORE");
    }

    // The bridge over the given library, named machine-wide.
    static void CreateBridge(const String& library = Library) {
        // The path has to be stored first, because creating the bridge looks it up and loads the
        // library.
        WriteLibraryPath(HKEY_LOCAL_MACHINE, library);
        TVORNInterface::CreateSingleton(u".");
    }
    static TVORNInterface& Bridge() { return TVORNInterface::GetSingleton(); }

    TRegistrySandbox FRegistry;
    TTestFolder FStore;
    TScriptedUserInteraction FUser;
};

TEST_F(VORNInterface, ListsSubstancesWithTheirInfoListsAndChecksums) {
    const String workingFolder = GetCurrentDir();
    CreateBridge();
    // Loading the library must not leave the program in another working folder, which would break
    // relative paths elsewhere.
    EXPECT_EQ(GetCurrentDir(), workingFolder);
    EXPECT_TRUE(Bridge().VORNDBConnected());
    EXPECT_TRUE(Bridge().SetModelVersions(u"MODEL=VANDREL/SHELL=VANDREL;2"));
    // The library itself names these two attributes, so the test asks for the names instead of
    // spelling them out.
    const String checksumName = Bridge().ChecksumName();
    const String incompleteName = Bridge().IncompleteAttributeName();

    TOwnedList substances;
    Bridge().GetSubstancesGUIDList(true, true, substances.List);
    ASSERT_EQ(substances.List->Count(), 5);
    // The order is not that of the GUIDs: entries 0, 1 and 2 begin with 0F, D4 and 6A. The checks
    // below rely on these positions.
    EXPECT_EQ(substances.List->Strings(0), u"{0F5D8A93-C2B4-4D67-8E1A-935B2C7D4F03}");
    EXPECT_EQ(substances.Info(0)->Values(u"SubstanceCode"), u"Demothrin");
    EXPECT_EQ(substances.Info(1)->Values(u"SubstanceGUID"), DraftazoleGUID);
    EXPECT_TRUE(Bridge().StrToBoolean(substances.Info(1)->Values(incompleteName)));
    EXPECT_FALSE(Bridge().StrToBoolean(substances.Info(2)->Values(incompleteName)));

    const TStringList& examplofen = *substances.Info(2);
    EXPECT_EQ(examplofen.Values(u"SubstanceCode"), u"Examplofen");
    // Attribute values are texts and are compared as such: "2E-5" must come back in this spelling,
    // not as another form of the same number.
    for (const auto& [name, value] :
         std::initializer_list<std::pair<const Char*, const Char*>>{{u"DT50WatRef", u"12.5"},
                                                                    {u"TemRefTraWat", u"20"},
                                                                    {u"SlbWatRef", u"100"},
                                                                    {u"TemRefSlb", u"20"},
                                                                    {u"MolMass", u"291.3"},
                                                                    {u"PreVapRef", u"2E-5"},
                                                                    {u"TemRefVap", u"20"},
                                                                    {u"KomSed", u"450"},
                                                                    {u"MolEntTraWat", u"65.4"}})
        EXPECT_EQ(examplofen.Values(name), value) << Utf8(name);
    // The single query and the information list must agree on the checksum. A well-formed GUID
    // that the store does not know gives an empty text further down, not an error.
    EXPECT_EQ(Bridge().GetSubstanceChecksumByGUID(ExamplofenGUID), examplofen.Values(checksumName));
    EXPECT_EQ(Length(examplofen.Values(checksumName)), 16);
    EXPECT_EQ(Bridge().GetSubstanceChecksumByGUID(u"{00000000-0000-0000-0000-000000000000}"), u"");

    // A list passed in is emptied and refilled, its information lists freed.
    Bridge().GetSubstancesGUIDList(false, true, substances.List);
    EXPECT_EQ(substances.List->Count(), 5);
    // With the first argument false the entries carry no information list, where the first call
    // had attached one to the entries read above.
    EXPECT_EQ(substances.List->Objects(0), nullptr);
}

TEST_F(VORNInterface, ALongTextComesBackWholeThroughTheRetryAndBlanksStayInsideValues) {
    CreateBridge();
    const String file = FStore / u"many.csv";
    {
        // The block closes the file before the import reads it. Binary mode keeps the line ends
        // exactly as written.
        std::ofstream lines(Utf8(file), std::ios::binary);
        lines << "SubstanceCode;Name\r\n";
        for (int i = 0; i < 120; ++i)
            lines << "\"Code " << i << "\";\"Substance number " << i << "\"\r\n";
    }
    // The 120 counts the data rows; the header line is not part of it.
    EXPECT_EQ(Bridge().ImportSubstances(file, u";", u".", u"\"", false, false), 120);

    // 125 identifiers of 38 characters with separators exceed the first
    // buffer of 3901 characters.
    TOwnedList substances;
    Bridge().GetSubstancesGUIDList(false, false, substances.List);
    // 120 imported substances join the 5 of the example store. The text is 125 * 38 = 4750
    // characters even without separators, so the first call cannot hold it.
    ASSERT_EQ(substances.List->Count(), 125);
    std::set<String> distinct;
    for (Integer i = 0; i < substances.List->Count(); ++i) {
        // 32 hexadecimal digits, 4 hyphens and 2 braces. A text cut off at the end of the buffer
        // would show as a shorter identifier, and one read twice as a missing entry in the set of
        // distinct ones.
        EXPECT_EQ(Length(substances.List->Strings(i)), 38);
        distinct.insert(substances.List->Strings(i));
    }
    EXPECT_EQ(distinct.size(), 125u);

    TOwnedList info;
    // Goes from code to GUID to information list, so the blank in "Code 7" has to survive as an
    // argument as well as in the values that come back.
    Bridge().GetSubstanceInfoListByGUID(Bridge().GetGUIDBySubstanceCode(u"Code 7"), false, info.List);
    EXPECT_EQ(info.List->Values(u"SubstanceCode"), u"Code 7");
    EXPECT_EQ(info.List->Values(u"Name"), u"Substance number 7");
}

TEST_F(VORNInterface, AnErrorOfTheLibraryBecomesEVORNException) {
    CreateBridge();
    EXPECT_EQ(
        MessageOf<EVORNException>([] { Bridge().OpenUI(ExamplofenGUID, false); }),
        u"EVORNException: The substance library cannot show its editing window here; substance Examplofen "
        u"was not changed.");
    EXPECT_EQ(MessageOf<EVORNException>([] { Bridge().StrToBoolean(u"maybe"); }),
              u"EVORNException: \"maybe\" is no Boolean text; use \"True\" or \"False\".");
}

TEST_F(VORNInterface, AnErrorWhileTheLibraryStartsIsRaisedAndTheBridgeStays) {
    // Overrides the path set by the fixture, before the bridge starts the library.
    setenv("VORN_STORE", "/nonexistent/vorn.sqlite", 1);
    EXPECT_EQ(MessageOf<EVORNException>([] { CreateBridge(); }),
              u"EVORNException: Cannot open the substance store \"/nonexistent/vorn.sqlite\": unable to open "
              u"database "
              u"file.");
    // Creation raises, yet the bridge exists: the library was bound and just its store failed to
    // open. The fixture's destructor takes the bridge away.
    ASSERT_TRUE(TVORNInterface::Created());
    EXPECT_FALSE(Bridge().VORNDBConnected());
}

TEST_F(VORNInterface, BlankArgumentsAreRefusedBeforeAnyLibraryCall) {
    CreateBridge(HooksLibrary);
    // RTLD_NOLOAD gives a handle only if the library is already loaded, so the counter read here
    // is the one of the very library the bridge calls.
    void* hooks = dlopen(VORN_TEST_HOOKS_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(hooks, nullptr);
    const auto callCount = reinterpret_cast<std::int32_t (*)()>(dlsym(hooks, "VORNTestCallCount"));
    // Gives back just the reference taken above. The bridge still holds its own, so callCount
    // stays valid as long as the bridge lives.
    dlclose(hooks);
    // Taken after the creation of the bridge, so calls made while it starts do not enter the
    // comparison at the end.
    const std::int32_t callsBefore = callCount();

    TStringList* list = nullptr;
    const String missing = FStore / u"missing.csv";
    struct TCase {
        std::function<void()> Call;
        String Message;
    };
    // The blanks vary on purpose between nothing, one blank, several and a tab, so testing for an
    // empty text alone would not be enough. The last case has a path that is not blank but names
    // no file, which must also be refused before the library is asked.
    for (const TCase& c : std::initializer_list<TCase>{
             {[] { Bridge().GetSubstanceChecksumByGUID(u"   "); },
              u"TVORNInterface.GetSubstanceChecksumByGUID : Error, empty substance guid"},
             {[&] { Bridge().GetSubstanceInfoListByGUID(u"", true, list); },
              u"TVORNInterface.GetSubstanceInfoListByGUID : Error, empty substance guid"},
             {[] { Bridge().GetSubstanceCodeByGUID(u" "); },
              u"TVORNInterface.GetSubstanceCodeByGUID : Error, empty substance guid"},
             {[] { Bridge().GetGUIDBySubstanceCode(u"\t"); },
              u"TVORNInterface.GetGUIDBySubstanceCode : Error, empty substance code"},
             {[] { Bridge().EnsureUniqueSubstCode(u""); },
              u"TVORNInterface.EnsureUniqueSubstCode : Error, empty substance code"},
             {[&] { Bridge().GetMetaboliteInfoListByGUID(u" ", ExamplofenGUID, 1, true, list); },
              u"TVORNInterface.GetMetaboliteInfoListByGUID : Error, empty parent guid"},
             {[&] { Bridge().GetMetaboliteInfoListByGUID(ExamplofenGUID, u" ", 1, true, list); },
              u"TVORNInterface.GetMetaboliteInfoListByGUID : Error, empty metabolite guid"},
             {[&] { Bridge().GetMetabolitesList(u"", 1, list); },
              u"TVORNInterface.GetMetabolitesList : Error, empty parent guid"},
             {[] { Bridge().ImportSubstances(u" ", u";", u".", u"\"", false, false); },
              u"TVORNInterface.ImportSubstances : Error, empty filepath"},
             {[&] { Bridge().ImportMetabolites(missing, u";", u".", u"\"", false); },
              u"TVORNInterface.ImportMetabolites : File \"" + missing + u"\" does not exist."},
         })
        EXPECT_EQ(MessageOf(c.Call), c.Message);
    // The routines that fill a list were refused before they made one.
    EXPECT_EQ(list, nullptr);
    // The count is unchanged, so the refusals came from the bridge itself and not from the
    // library.
    EXPECT_EQ(callCount(), callsBefore);
}

TEST_F(VORNInterface, AnErrorTextOfBlanksRaisesNothing) {
    CreateBridge(HooksLibrary);
    void* hooks = dlopen(VORN_TEST_HOOKS_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(hooks, nullptr);
    // The text set here is what the library reports as its error for the following call, although
    // that call does its work as usual.
    const auto setNextError = reinterpret_cast<void (*)(const char*)>(dlsym(hooks, "VORNTestSetNextError"));
    dlclose(hooks);

    // A text of blanks counts as "no error", so the result of the call is returned.
    setNextError("   ");
    EXPECT_EQ(Bridge().GetSubstanceCodeByGUID(ExamplofenGUID), u"Examplofen");
    // Blanks matter just for deciding whether there is an error. The text is passed on untrimmed,
    // which gives the two blanks after the colon and the one at the end.
    setNextError(" Disk full ");
    EXPECT_EQ(MessageOf<EVORNException>([] { Bridge().GetSubstanceCodeByGUID(ExamplofenGUID); }),
              u"EVORNException:  Disk full ");
}

TEST_F(VORNInterface, ALibraryLackingAnEntryPointIsNotBound) {
    EXPECT_EQ(
        MessageOf([] { CreateBridge(LibraryWithoutExport); }),
        u"TVORNInterface.Create : Failure locating the addres of procedure / function ImportMetabolites");
    // A failed creation has to undo its steps: no bridge, no registry object, and the library
    // unloaded, so a later attempt starts afresh.
    EXPECT_FALSE(TVORNInterface::Created());
    EXPECT_FALSE(TVORNRegistry::Created());
    EXPECT_EQ(dlopen(VORN_WITHOUT_EXPORT_LIBRARY, RTLD_NOW | RTLD_NOLOAD), nullptr); // released again
}

TEST_F(VORNInterface, TheBridgeIsASingleton) {
    // The constructor raises, so no object comes into being and nothing has to be freed.
    EXPECT_EQ(MessageOf([] { (void)new TVORNInterface(u"."); }),
              u"TVORNInterface.Create : Error, do not use TVORNInterface.Create, use "
              u"TVORNInterface.CreateSingleton.");
    EXPECT_EQ(
        MessageOf([] { TVORNInterface::GetSingleton(); }),
        u"TVORNInterface.GetSingleton : Error, object not created, use TVORNInterface.CreateSingleton.");

    CreateBridge();
    // Kept to show below that neither the refused second creation nor the refused Free has
    // replaced or destroyed the object.
    TVORNInterface* first = &Bridge();
    EXPECT_TRUE(TVORNRegistry::Created());
    EXPECT_EQ(
        MessageOf([] { TVORNInterface::CreateSingleton(u"."); }),
        u"TVORNInterface.CreateSingleton : Error, object already created, use TVORNInterface.GetSingleton.");
    EXPECT_EQ(MessageOf([] { Free(&Bridge()); }), u"TVORNInterface.Destroy : Error, do not use "
                                                  u"TVORNInterface.Destroy, this would destroy the singleton "
                                                  u"object, use TVORNInterface.DestroySingleton !");
    EXPECT_EQ(&Bridge(), first);
    // The same address alone would not prove much; a working call shows that the refused Free did
    // not release the library either.
    EXPECT_EQ(Bridge().GetSubstanceCodeByGUID(ExamplofenGUID), u"Examplofen");

    TVORNInterface::DestroySingleton();
    EXPECT_FALSE(TVORNInterface::Created());
    // The registry object is created and destroyed together with the bridge.
    EXPECT_FALSE(TVORNRegistry::Created());
    EXPECT_EQ(dlopen(VORN_LIBRARY, RTLD_NOW | RTLD_NOLOAD), nullptr); // released
}

TEST_F(VORNInterface, AValidMachineWideLibraryWinsAndTheUsersCopyIsDeleted) {
    // This path names no file. Once the machine-wide library is found, the user's entry is
    // removed, so it cannot send a later start to the wrong place.
    WriteLibraryPath(HKEY_CURRENT_USER, u"/old/place/libvorn.so");
    CreateBridge();
    EXPECT_EQ(LibraryPath(HKEY_CURRENT_USER), std::nullopt);
    EXPECT_EQ(LibraryPath(HKEY_LOCAL_MACHINE), Library);
    EXPECT_TRUE(FUser.Calls().empty());
}

TEST_F(VORNInterface, WithoutALibraryFileTheUserIsAskedAndTheAnswerKeptForTheUser) {
    // The answer must be queued before the bridge is created, since the search and its dialog run
    // inside the creation.
    FUser.AnswerOpenFile(Library);
    CreateBridge(u"/moved/libvorn.so");
    EXPECT_TRUE(TVORNInterface::Created());
    EXPECT_EQ(LibraryPath(HKEY_CURRENT_USER), Library);
    // The answer is stored for the user; the machine-wide entry stays as it was, though it leads
    // nowhere.
    EXPECT_EQ(LibraryPath(HKEY_LOCAL_MACHINE), u"/moved/libvorn.so");
    EXPECT_EQ(FUser.Texts(TCallKind::Warning),
              std::vector<String>{u"Cannot find the file vorn_dll.dll, it has possibly been moved to another "
                                  u"location.\r\rPlease use the open dialog to locate this file yourself."});
    ASSERT_EQ(FUser.OpenFileRequests().size(), 1u);
    EXPECT_EQ(FUser.OpenFileRequests()[0].Filter, u"Shared libraries (*.so)|*.so|All files (*.*)|*.*");
}

TEST_F(VORNInterface, TheUsersValueComesBeforeAMissingMachineWideOne) {
    // Together with the two tests above this fixes the order of the search: a usable machine-wide
    // path, then a usable one of the user, then the dialog.
    WriteLibraryPath(HKEY_CURRENT_USER, Library);
    CreateBridge(u"/moved/libvorn.so");
    EXPECT_TRUE(FUser.Calls().empty());
    EXPECT_EQ(LibraryPath(HKEY_CURRENT_USER), Library);
}

TEST_F(VORNInterface, ACancelledSearchFailsAndStoresNothing) {
    FUser.CancelOpenFile();
    // Calls CreateSingleton directly, because CreateBridge would write a machine-wide path and
    // this test needs both registry places empty.
    EXPECT_EQ(MessageOf([] { TVORNInterface::CreateSingleton(u"."); }),
              u"TVORNInterface.Create : Error locating the VORN dll path");
    EXPECT_FALSE(TVORNInterface::Created());
    EXPECT_FALSE(TVORNRegistry::Created());
    EXPECT_EQ(LibraryPath(HKEY_CURRENT_USER), std::nullopt);

    // The next start asks again.
    FUser.AnswerOpenFile(Library);
    // Works after the failure above because the failed creation left no half-made singleton that
    // would be taken for an existing one.
    TVORNInterface::CreateSingleton(u".");
    EXPECT_EQ(LibraryPath(HKEY_CURRENT_USER), Library);
}

TEST_F(VORNInterface, VersionNeedsNoBridge) {
    // Version finds the library through this entry by itself, so the path is all it needs, and it
    // must leave neither singleton behind.
    WriteLibraryPath(HKEY_LOCAL_MACHINE, Library);
    EXPECT_EQ(TVORNInterface::Version(), u"1.0 (stand-in substance library of Vandrel)");
    EXPECT_FALSE(TVORNRegistry::Created());
    EXPECT_FALSE(TVORNInterface::Created());
}

} // namespace

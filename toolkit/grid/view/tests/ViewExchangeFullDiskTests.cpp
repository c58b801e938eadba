// Every export that fails on the way (a full disk, a folder the user cannot
// write, an event raising at a row) leaves the old file byte for byte, no
// temporary file beside it, and a message that names the file.

#include "ChildRun.h"
#include "ViewTestSupport.h"
#include "graphics/Printer.h"
#include "gridbase/IntList.h"
#include "os/FilePath.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtltesting/TestFiles.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fulldisk {

struct TExport {
    const char* Name;
    const char16_t* File;
    // Makes the old file the export replaces or extends (the grid's own
    // writers make office files; plain bytes do for the rest).
    std::function<void(TTestGrid*, const String&)> MakeOld;
    std::function<void(TTestGrid*, const String&)> Run;
    bool Notifies = true; // announces its rows through ExportNotification
};

void OldBytes(TTestGrid*, const String& File) {
    WriteFileBytes(File, "OLD CONTENT\r\n");
}

// The ways an export fails.
enum class TFailure { FileSizeLimit, ReadOnlyFolder, RaiseAtRow };

// Exit codes of the child.
enum : int { Kept = 0, NoError = 1, OldFileChanged = 2, MessageWithoutFile = 3, LeftFiles = 4, NoSetUp = 5 };

class ExchangeFullDiskTest : public ViewTest {
protected:
    void Fill() {
        Grid->SetFixedCols(0);
        Grid->SetFixedRows(0);
        Grid->SetColCount(8);
        Grid->SetRowCount(300);
        for (Integer r = 0; r < 300; ++r)
            for (Integer c = 0; c < 8; ++c)
                Grid->SetCells(c, r, u"r" + IntToStr(r) + u"c" + IntToStr(c));
    }

    // Runs one export that must fail in a child process; answers its exit code.
    int RunFailing(const TExport& E, TFailure Failure) {
        const std::string Folder = Base.Native(u"out");
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directory(Folder);
        const String File = FromUtf8(Folder) + u"/" + E.File;
        const TChildRun Child = RunInChild([&] {
            std::signal(SIGALRM, SIG_DFL);
            if (Failure == TFailure::ReadOnlyFolder && ::geteuid() == 0) {
                // The superuser writes into any folder the permissions
                // forbid: a read-only file system of the child's own.
                if (::unshare(CLONE_NEWNS) != 0 ||
                    ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                    ::mount("tmpfs", Folder.c_str(), "tmpfs", 0, "size=64m") != 0)
                    return int(NoSetUp);
            }
            E.MakeOld(Grid, File);
            const std::string Old = ReadFileBytes(File);
            switch (Failure) {
            case TFailure::FileSizeLimit: {
                std::signal(SIGXFSZ, SIG_IGN);
                // Room for the old file and not one byte more.
                const rlim_t Limit = Old.size() + 1;
                const rlimit Size{Limit, Limit};
                if (setrlimit(RLIMIT_FSIZE, &Size) != 0) return int(NoSetUp);
                break;
            }
            case TFailure::ReadOnlyFolder:
                if (::geteuid() == 0) {
                    if (::mount("tmpfs", Folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64m") != 0)
                        return int(NoSetUp);
                } else if (::chmod(Folder.c_str(), 0555) != 0) {
                    return int(NoSetUp);
                }
                break;
            case TFailure::RaiseAtRow:
                Grid->RaiseAtExportRow = 2;
                break;
            }
            String Message;
            try {
                E.Run(Grid, File);
                return int(NoError);
            } catch (const Exception& X) {
                Message = X.Message();
            }
            if (ReadFileBytes(File) != Old) return int(OldFileChanged);
            if (Failure != TFailure::RaiseAtRow && Message.find(E.File) == String::npos) {
                std::fprintf(stderr, "%s: %s\n", E.Name, Utf8(Message).c_str());
                return int(MessageWithoutFile);
            }
            size_t Entries = 0;
            for (const auto& Entry : std::filesystem::directory_iterator(Folder)) {
                (void)Entry;
                ++Entries;
            }
            return Entries == 1 ? int(Kept) : int(LeftFiles);
        }, 120);
        if (Failure != TFailure::ReadOnlyFolder || ::geteuid() != 0) {
            std::filesystem::permissions(Folder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add);
        }
        return Child.ExitCode;
    }

    std::vector<TExport> Exports() {
        auto Positions = [] {
            auto* P = Create<TIntList>(0, 0);
            for (Integer i = 0; i < 8; ++i)
                P->Add(8);
            return P;
        };
        auto OldDoc = [](TTestGrid* G, const String& File) {
            auto* Small = Create<TTestGrid>(G->Owner());
            Small->SetColCount(1);
            Small->SetRowCount(1);
            Small->SetCells(0, 0, u"old");
            Small->SaveToDOC(File);
            Free(Small);
        };
        auto OldBook = [](TTestGrid* G, const String& File) {
            auto* Small = Create<TTestGrid>(G->Owner());
            Small->SetColCount(1);
            Small->SetRowCount(1);
            Small->SetCells(0, 0, u"old");
            Small->SaveToXLS(File);
            Free(Small);
        };
        return {
            {"own text", u"old.txt", OldBytes, [](TTestGrid* G, const String& F) { G->SaveToFile(F); }},
            {"ASCII", u"old.txt", OldBytes, [](TTestGrid* G, const String& F) { G->SaveToASCII(F); }},
            {"ASCII appended", u"old.txt", OldBytes,
             [](TTestGrid* G, const String& F) { G->AppendToASCII(F); }},
            {"HTML", u"old.html", OldBytes, [](TTestGrid* G, const String& F) { G->SaveToHTML(F); }},
            {"HTML appended", u"old.html", OldBytes,
             [](TTestGrid* G, const String& F) { G->AppendToHTML(F); }},
            {"CSV", u"old.csv", OldBytes, [](TTestGrid* G, const String& F) { G->SaveToCSV(F); }},
            {"visual properties", u"old.props", OldBytes,
             [](TTestGrid* G, const String& F) { G->SaveVisualProps(F); }, false},
            {"print settings", u"old.ini", OldBytes,
             [](TTestGrid* G, const String& F) { G->SavePrintSettings(F, u"Print"); }, false},
            {"CSV appended", u"old.csv", OldBytes, [](TTestGrid* G, const String& F) { G->AppendToCSV(F); }},
            {"XML", u"old.xml", OldBytes,
             [](TTestGrid* G, const String& F) { G->SaveToXML(F, u"LIST", u"ROW", nullptr); }},
            {"JSON", u"old.json", OldBytes,
             [](TTestGrid* G, const String& F) { G->SaveToJSON(F, u"", nullptr); }, false},
            {"fixed width", u"old.txt", OldBytes,
             [Positions](TTestGrid* G, const String& F) {
                 TIntList* P = Positions();
                 try {
                     G->SaveToFixed(F, P);
                 } catch (...) {
                     Free(P);
                     throw;
                 }
                 Free(P);
             }},
            {"binary cell file", u"old.bin", OldBytes,
             [](TTestGrid* G, const String& F) { G->SaveToBinFile(F); }},
            {"new workbook", u"old.xlsx", OldBook,
             [](TTestGrid* G, const String& F) { G->SaveToXLS(F, true); }},
            {"workbook sheet", u"old.xlsx", OldBook,
             [](TTestGrid* G, const String& F) { G->SaveToXLSSheet(F, u"Sheet2"); }},
            {"new document", u"old.docx", OldDoc,
             [](TTestGrid* G, const String& F) { G->SaveToDOC(F, true); }},
            {"document appended", u"old.docx", OldDoc,
             [](TTestGrid* G, const String& F) { G->AppendToDoc(F); }},
            {"print to PDF", u"old.pdf", OldBytes,
             [](TTestGrid* G, const String& F) { PrintToPdfFile(G, F); },
             false},
            // A picture of an HTML export, written beside the document
            // before it (the document is not written when a picture fails).
            {"picture of an HTML export", u"img1.jpg",
             [](TTestGrid* G, const String& F) {
                 OldBytes(G, F);
                 // The cell keeps a reference: the bitmap lives as long as the child.
                 static TBitmap Bitmap;
                 Bitmap.SetSize(8, 6);
                 G->AddBitmap(0, 0, &Bitmap, false, haLeft, vaTop);
                 G->HTMLSettings()->SetImageFolder(u"");
                 G->HTMLSettings()->SetImageBaseName(u"img");
             },
             [](TTestGrid* G, const String& F) { G->SaveToHTML(ExtractFilePath(F) + u"page.html"); }, false},
            // The filter file passes no write error on (a filter file is a
            // convenience the grid does without); the old one stays whole.
            {"filter", u"old.ini",
             [](TTestGrid* G, const String& F) {
                 OldBytes(G, F);
                 G->Filter()->Add(1, u"r1*", foNONE);
             },
             [](TTestGrid* G, const String& F) {
                 G->SaveFilter(F);
                 throw Exception(u"written or not: " + F);
             },
             false},
        };
    }

    TTempFolder Base;
};

TEST_F(ExchangeFullDiskTest, AFailedExportLeavesTheOldFileWholeAndNamesIt) {
    Fill();
    for (const TExport& E : Exports()) {
        SCOPED_TRACE(E.Name);
        EXPECT_EQ(RunFailing(E, TFailure::FileSizeLimit), Kept)
            << "full disk; 1: no error, 2: old file changed, 3: message without the file, 4: files left, 5: "
               "no set-up";
        EXPECT_EQ(RunFailing(E, TFailure::ReadOnlyFolder), Kept) << "read-only folder";
        if (E.Notifies) {
            EXPECT_EQ(RunFailing(E, TFailure::RaiseAtRow), Kept) << "an event raising at row 2";
        }
    }
}

} // namespace fulldisk

/*
 * Checks how a path leads to a content type, the type to icon names, and these to an icon file of
 * a theme. Two tests go through the desktop's real type data and the installed Adwaita theme, with
 * the user's folders redirected to temporary ones; the last builds small themes of its own to pin
 * down the order of the lookup.
 */
#include "os/FileIcons.h"

#include "rtltesting/TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <gtest/gtest.h>

namespace {

// Sets an environment variable for the life of the object.
class TEnvironment {
public:
    // The old value is copied before setenv, which may invalidate the pointer getenv gave. The
    // name is kept as a pointer only, so it must outlive the object, as a literal does.
    TEnvironment(const char* name, const std::string& value) : FName(name) {
        if (const char* old = std::getenv(name)) FOld = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~TEnvironment() {
        // A variable that was unset is removed again rather than left empty, since the two can
        // mean different things to a reader.
        if (FOld) {
            ::setenv(FName, FOld->c_str(), 1);
        } else {
            ::unsetenv(FName);
        }
    }

private:
    const char* FName;
    std::optional<std::string> FOld;
};

// Creates the parent folders first, as an ofstream cannot, and replaces a file that is already
// there.
void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

} // namespace

TEST(FileIcons, ContentTypesByContentOrByName) {
    TTempFolder temp;
    WriteFile(temp.Native(u"manual.pdf"), "%PDF-1.4\n");
    WriteFile(temp.Native(u"report"), "%PDF-1.4\n"); // no extension: its first bytes
    WriteFile(temp.Native(u"notes.txt"), "Rhine at Lobith\n");
    const struct {
        String Path;
        String Type;
    } cases[] = {
        {temp / u"manual.pdf", u"application/pdf"},
        {temp / u"report", u"application/pdf"},
        {temp / u"notes.txt", u"text/plain"},
        {temp.Path(), u"inode/directory"},
        {u"missing/peaks.xlsx", u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {u"Summary.CSV", u"text/csv"},
        {u"no such type.zq9", u"application/octet-stream"},
        {u"", u"application/octet-stream"},
    };
    // The spreadsheet and CSV paths name no existing file, so their types come from the name
    // alone, in capitals too; an unknown extension or an empty path gives the general binary type.
    for (const auto& c : cases) EXPECT_EQ(os::FileContentType(c.Path), c.Type) << Utf8(c.Path);
    // The exact type's name comes first and the generic one after it, so a theme without a PDF
    // icon can still show a document.
    EXPECT_EQ(os::ContentTypeIconNames(u"application/pdf"),
              (std::vector<String>{u"application-pdf", u"x-office-document"}));
}

TEST(FileIcons, APdfATextAndAFolderTakeTheirOwnIconsOfTheTheme) {
    // The installed Adwaita theme, whatever the user's own settings say.
    TTempFolder home;
    // The temporary folder is declared before these objects and so outlives them: the variables
    // are restored before it goes.
    const TEnvironment config("XDG_CONFIG_HOME", home.Native(u"config"));
    const TEnvironment data("XDG_DATA_HOME", home.Native(u"data"));
    const TEnvironment dirs("XDG_DATA_DIRS", "/usr/share");
    // Every path expected below lies in Adwaita, so the test stops here if another theme is
    // chosen.
    ASSERT_EQ(os::DesktopIconTheme(), u"Adwaita");
    TTempFolder temp;
    WriteFile(temp.Native(u"manual.pdf"), "%PDF-1.4\n");
    WriteFile(temp.Native(u"notes.txt"), "Rhine at Lobith\n");
    const String theme = u"/usr/share/icons/Adwaita/";
    const struct {
        String Path;
        Integer Size;
        String File;
    } cases[] = {
        {temp / u"manual.pdf", 16, theme + u"16x16/mimetypes/x-office-document.png"},
        {temp / u"notes.txt", 16, theme + u"16x16/mimetypes/text-x-generic.png"},
        {temp.Path(), 16, theme + u"16x16/mimetypes/inode-directory.png"},
        {temp / u"manual.pdf", 32, theme + u"32x32/mimetypes/x-office-document.png"},
        {temp.Path(), 32, theme + u"32x32/mimetypes/inode-directory.png"},
        {u"unknown.zq9", 16, theme + u"16x16/mimetypes/application-x-generic.png"},
    };
    // The PDF is expected under its generic name, x-office-document, and the unknown type under
    // application-x-generic.
    for (const auto& c : cases) EXPECT_EQ(os::FileIconFile(c.Path, c.Size), c.File) << Utf8(c.Path);

    // A theme GTK's settings name is taken when it is installed.
    WriteFile(home.Native(u"config/gtk-3.0/settings.ini"), "[Settings]\ngtk-icon-theme-name=Mine\n");
    // The settings now name Mine, but no index.theme for it exists yet, so the choice stays as it
    // was.
    EXPECT_EQ(os::DesktopIconTheme(), u"Adwaita");
    WriteFile(home.Native(u"data/icons/Mine/index.theme"), "[Icon Theme]\nName=Mine\nInherits=Adwaita\n");
    EXPECT_EQ(os::DesktopIconTheme(), u"Mine");
    // Mine holds no icons of its own; the folder's icon is reached through its Inherits line.
    EXPECT_EQ(os::FileIconFile(temp.Path(), 16), theme + u"16x16/mimetypes/inode-directory.png");
}

TEST(FileIcons, ThemeLookupFollowsSizesInheritanceAndHicolor) {
    TTempFolder user, system;
    // The user's folder stands before the system's, and the themes below are spread over both.
    const std::vector<String> folders{user / u"icons", system / u"icons"};
    WriteFile(user.Native(u"icons/Mine/index.theme"),
              "[Icon Theme]\nName=Mine\nInherits=Base\n"
              "Directories=16x16/mimetypes,16x16@2/mimetypes,48x48/mimetypes,scalable/mimetypes\n"
              "[16x16/mimetypes]\nSize=16\nType=Fixed\n"
              "[16x16@2/mimetypes]\nSize=16\nScale=2\nType=Fixed\n"
              "[48x48/mimetypes]\nSize=48\nType=Fixed\n"
              "[scalable/mimetypes]\nSize=64\nMinSize=60\nMaxSize=256\nType=Scalable\n");
    // A theme that inherits the first one back never loops.
    WriteFile(system.Native(u"icons/Base/index.theme"),
              "[Icon Theme]\nName=Base\nInherits=Mine\nDirectories=22x22/mimetypes\n"
              "[22x22/mimetypes]\nSize=22\n");
    // Neither Mine nor Base inherits hicolor, so an icon found here shows that it is searched
    // without being named.
    WriteFile(system.Native(u"icons/hicolor/index.theme"),
              "[Icon Theme]\nName=Hicolor\nDirectories=32x32/mimetypes\n[32x32/mimetypes]\nSize=32\nType=Fixed\n");
    const char* files[] = {"icons/Mine/16x16/mimetypes/a.png", "icons/Mine/48x48/mimetypes/a.png",
                           "icons/Mine/scalable/mimetypes/b.svg", "icons/Mine/16x16@2/mimetypes/e.png",
                           "icons/Base/22x22/mimetypes/c.png", "icons/hicolor/32x32/mimetypes/d.png"};
    // The files are empty: the lookup is judged by the path it returns, not by any image.
    for (const char* file : files) {
        // Theme folders may be spread over several base folders.
        const bool inSystem = std::string(file).find("/Mine/") == std::string::npos;
        WriteFile((inSystem ? system : user).Native() + file, "");
    }
    // Mine's own scalable folder lives under the system folder too.
    WriteFile(system.Native(u"icons/Mine/scalable/mimetypes/f.png"), "");
    const struct {
        std::vector<String> Names;
        Integer Size;
        String File;
    } cases[] = {
        {{u"a"}, 16, user / u"icons/Mine/16x16/mimetypes/a.png"},
        {{u"a"}, 40, user / u"icons/Mine/48x48/mimetypes/a.png"}, // the nearest size
        {{u"a"}, 20, user / u"icons/Mine/16x16/mimetypes/a.png"},
        {{u"b"}, 128, user / u"icons/Mine/scalable/mimetypes/b.svg"},
        {{u"b"}, 16, user / u"icons/Mine/scalable/mimetypes/b.svg"}, // nothing nearer
        {{u"c"}, 16, system / u"icons/Base/22x22/mimetypes/c.png"}, // inherited
        {{u"d"}, 16, system / u"icons/hicolor/32x32/mimetypes/d.png"}, // hicolor last
        {{u"f"}, 64, system / u"icons/Mine/scalable/mimetypes/f.png"},
        {{u"missing", u"c", u"a"}, 16, user / u"icons/Mine/16x16/mimetypes/a.png"}, // the theme's own first
        {{u"missing", u"d", u"c"}, 16, system / u"icons/Base/22x22/mimetypes/c.png"},
        {{u"e"}, 16, u""}, // only in a folder for another screen scale
        {{u"missing"}, 16, u""},
        {{}, 16, u""},
    };
    // For size 40 the 48 folder is 8 away and the 16 folder 24, so 48 wins; for size 20 the
    // distances are 28 and 4, so 16 does. A theme is tried with all the names before its parent
    // is: "a" in Mine beats "c" in Base though "c" is listed earlier, and "c" in Base beats "d" in
    // hicolor.
    for (const auto& c : cases)
        EXPECT_EQ(os::FindThemeIcon(c.Names, c.Size, u"Mine", folders), c.File)
            << Utf8(c.Names.empty() ? u"" : c.Names[0]) << " " << c.Size;
    // A theme that is not installed still leaves hicolor to search, so the icon is found rather
    // than an empty name returned.
    EXPECT_EQ(os::FindThemeIcon({u"d"}, 16, u"Not installed", folders), system / u"icons/hicolor/32x32/mimetypes/d.png");
}

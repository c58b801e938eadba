// The file lists other programs drag onto ours (text/uri-list).

#include "UriList.h"

#include <gtest/gtest.h>

namespace {

// Name is printed when a case fails; Paths holds the expected paths in the order of their lines,
// empty when every line is passed over.
struct TCase {
    const char* Name;
    std::string List;
    std::vector<std::string> Paths;
};

TEST(UriList, LocalFilesAreReadWithTheirEscapesAndEverythingElseIsPassedOver) {
    // A faulty line is dropped whole, not repaired: a%zz gives no path at all, while %25%2F is
    // decoded once and yields the bytes %/ inside the name.
    const TCase cases[] = {
        {"spaces, unicode and CR LF lines",
         "file:///tmp/a%20b.txt\r\nfile:///home/%C3%A9t%C3%A9/x\r\n",
         {"/tmp/a b.txt", "/home/\xC3\xA9t\xC3\xA9/x"}},
        {"localhost, no host and one slash", "file://localhost/a\nfile:/b\nFILE:///c", {"/a", "/b", "/c"}},
        {"comments, blanks and other schemes", "# list\r\n\r\nhttp://example.org/x\r\nfile:///kept\r\n", {"/kept"}},
        {"another host's file", "file://elsewhere/etc/passwd\n", {}},
        {"bad or cut escapes", "file:///a%zz\nfile:///b%2\nfile:///c%", {}},
        {"a zero byte or a relative path", "file:///a%00b\nfile://localhost\nfile:relative", {}},
        {"an escaped percent sign and slash stay bytes", "file:///100%25%2Fdone", {"/100%/done"}},
    };
    for (const TCase& c : cases) EXPECT_EQ(urilist::LocalPaths(c.List), c.Paths) << c.Name;
}

// The second argument lists bytes to leave as they are: with "/" the separator stays, without it
// a/b becomes a%2Fb. Decoding a percent sign that lacks its two digits gives no value.
TEST(UriList, EscapingKeepsOnlyPlainBytesAndWhatIsAskedFor) {
    EXPECT_EQ(urilist::PercentEncoded("Grid Cells/\xC3\xA9", "/"), "Grid%20Cells/%C3%A9");
    EXPECT_EQ(urilist::PercentEncoded("a/b"), "a%2Fb");
    EXPECT_EQ(urilist::PercentDecoded("Grid%20Cells"), "Grid Cells");
    EXPECT_EQ(urilist::PercentDecoded("50%"), std::nullopt);
}

} // namespace

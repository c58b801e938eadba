// The SDL2 backend on an X display: an error about a window that is gone
// does not end the program; other errors still reach the handler that was
// there before (Xlib's own ends the program).

#include "XRequests.h"
#include "windowing/Backend.h"
#include "windowing/HeadlessBackend.h"
#include "windowing_testing/Xvfb.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

class SdlOnX : public xvfb::TXvfbTest {
protected:
    void SetUp() override {
        xvfb::TXvfbTest::SetUp();
        ::setenv("DISPLAY", Display().c_str(), 1);
        RecordXErrors();
        SelectBackend(CreateSdlBackend());
    }
    void TearDown() override {
        UseHeadlessBackend();
        xvfb::TXvfbTest::TearDown();
    }
};

} // namespace

TEST_F(SdlOnX, AnErrorAboutAVanishedWindowIsLetPassAndOthersAreHandedOn) {
    ASSERT_TRUE(MapAVanishedWindow(Display()));
    EXPECT_EQ(RecordedXErrors(), 0);
    ASSERT_TRUE(NameAnUnknownAtom(Display()));
    EXPECT_EQ(RecordedXErrors(), 1);
}

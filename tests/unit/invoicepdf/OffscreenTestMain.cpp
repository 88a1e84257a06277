#include "OffscreenApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // As the vendor's terminal over SSH may say: a platform that needs a display, and none.
    // The tool's application paints all the same.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    const TOffscreenApplication application(argv[0]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

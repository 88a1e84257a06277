#include "OffscreenApplication.h"

namespace {

char PlatformOption[] = "-platform";
char OffscreenPlatform[] = "offscreen";

} // namespace

TOffscreenApplication::TOffscreenApplication(char* programName)
    : Arguments{programName, PlatformOption, OffscreenPlatform, nullptr},
      Application(ArgumentCount, Arguments.data())
{
}

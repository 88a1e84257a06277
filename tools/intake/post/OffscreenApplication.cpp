/*
 * Makes the Qt application that painting needs when the process has none, and ends the process
 * when the one it has cannot paint.
 */
#include "OffscreenApplication.h"

#include <memory>

namespace {

char ProgramName[] = "belmoth-intake";
char PlatformOption[] = "-platform";
char Platform[] = "offscreen";

} // namespace

// Qt goes on using the count and the arguments after construction, so both are members.
TOffscreenApplication::TOffscreenApplication()
    : ArgumentCount(3), Arguments{ProgramName, PlatformOption, Platform, nullptr},
      Application(ArgumentCount, Arguments)
{
}

void EnsurePaintingApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        [[maybe_unused]] static const auto made = std::make_unique<TOffscreenApplication>();
        return;
    }
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        qFatal("the intake draws its letters in an application that cannot draw");
}

/*
 * Starts Qt with a fixed argument list, and makes such an application on demand where none exists.
 */
#include "OffscreenApplication.h"

#include "ProductSettings.h"

// Qt keeps references to the count and the arguments, so the strings and both must be declared
// before Application and outlive it.
TOffscreenApplication::TOffscreenApplication(const char* program)
    : Program(program), Arguments{Program.data(), PlatformOption.data(), Platform.data(), nullptr},
      Application(ArgumentCount, Arguments)
{
}

void EnsurePaintingApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        // Never destroyed: a Qt application must not end among the process's static objects.
        [[maybe_unused]] static const TOffscreenApplication* made =
            new TOffscreenApplication(std::string(ProductSettings::IntakeCommand).c_str());
        return;
    }
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        qFatal("the intake draws its letters in an application that cannot draw");
}

/*
 * Runs the launcher form in a real event loop and checks the language of Qt's own texts after the
 * application set-up. A timer looks for the order window from inside the loop, leaves it open for
 * several periods and then closes it by its button; the launch count and the closed windows are
 * checked once the loop has ended.
 */
#include "ApplicationSetup.h"
#include "DummyForm.h"

#include "ProductSettings.h"
#include "TGlobalBlowFish.h"
#include "TOrderForm.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TOrderForm* OpenWizardWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<TOrderForm*>(widget); form && form->isVisible())
            return form;
    }
    return nullptr;
}

TEST(Launcher, RunsTheWizardOnceAndEndsWhenItCloses)
{
    TForm1 launcher;
    EXPECT_FALSE(launcher.isVisible());
    int checks = 0;
    bool cipherRegisteredWhileOpen = false;
    QTimer watcher;
    watcher.setInterval(20);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        TOrderForm* form = OpenWizardWindow();
        if (!form)
            return;
        // The window stays open over many timer periods; the launch must not repeat.
        if (++checks < 10)
            return;
        // Reached at the tenth sighting, nine periods or about 180 ms after the first.
        TGlobalBlowFish::GetSingleton();
        cipherRegisteredWhileOpen = true;
        form->Button3->click();
    });
    watcher.start();
    // Nothing in the test calls quit, so a launcher that did not end with its wizard would hang
    // here.
    QApplication::exec();

    EXPECT_EQ(launcher.LaunchCount(), 1);
    EXPECT_FALSE(launcher.Timer1->isActive());
    EXPECT_GE(checks, 10);
    EXPECT_TRUE(cipherRegisteredWhileOpen);
    EXPECT_EQ(OpenWizardWindow(), nullptr);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible()) << widget->objectName().toStdString();
}

// The set-up gives the edition's language to Qt's own texts, those of the standard dialogs'
// buttons among them.
TEST(ApplicationSetup, QtsOwnTextsSpeakTheEditionsLanguage)
{
    SetUpApplication();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
              ProductSettings::IsEnglish ? "Cancel" : "Abbrechen");
    // The mark for the shortcut key is removed, so its place in the translation does not matter.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:").remove('&'),
              ProductSettings::IsEnglish ? "File name:" : "Dateiname:");
}

} // namespace

#include "DummyForm.h"

#include "ProductSettings.h"
#include "TOrderForm.h"
#include "Text1252.h"
#include "WidgetText.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

// Page 0 as the customer of each edition first sees it.
struct TEditionPageZero {
    std::string windowTitle;
    std::string next;
    std::string cancel;
    std::string postalChoice;
    bool wireTransferOffered;
};

const TEditionPageZero& ExpectedPageZero()
{
    static const TEditionPageZero german{
        std::string(ProductSettings::AppNameGerman) + " Bestellassistent", "Weiter ->", "Abbruch",
        Text1252FromUtf8("Briefbestellung mit Barzahlung, Scheck oder Banküberweisung"), true};
    static const TEditionPageZero english{
        std::string(ProductSettings::AppNameEnglish) + " Order Wizard", "Next ->", "Cancel",
        "Order by postal mail (cash, check and wire transfer payments accepted)", false};
    return ProductSettings::IsEnglish ? english : german;
}

TOrderForm* OpenWizardWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<TOrderForm*>(widget); form && form->isVisible())
            return form;
    }
    return nullptr;
}

// Starts the product as its executable does and reads page 0 of the window that opens: the
// edition chosen when the product was built decides every text, with no setting at run time.
TEST(Edition, TheLaunchedWizardSpeaksTheBuiltLanguage)
{
    TForm1 launcher;
    bool seen = false;
    QTimer watcher;
    watcher.setInterval(20);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        TOrderForm* form = OpenWizardWindow();
        if (!form || seen)
            return;
        seen = true;
        const TEditionPageZero& expected = ExpectedPageZero();
        EXPECT_EQ(FromQString(form->windowTitle()), expected.windowTitle);
        EXPECT_EQ(Caption(form->Button1), expected.next);
        EXPECT_EQ(Caption(form->Button3), expected.cancel);
        EXPECT_EQ(Caption(form->RadioButton2), expected.postalChoice);
        EXPECT_TRUE(form->RadioButton2->isVisible());
        EXPECT_EQ(form->RadioButton12->isVisible(), expected.wireTransferOffered);
        form->Button3->click();
    });
    watcher.start();
    QApplication::exec();
    EXPECT_TRUE(seen);
}

} // namespace

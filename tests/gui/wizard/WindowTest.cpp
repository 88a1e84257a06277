#include "TestWizard.h"

#include "Text1252.h"
#include "WidgetText.h"
#include "WizardPages.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QScrollBar>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(OrderWindow, HasTheDesignedGeometryAndColours)
{
    TOrderForm form;
    EXPECT_EQ(form.size(), QSize(447, 333));
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(45, 149, 204));
    for (QWidget* page : form.PageContainers()) {
        EXPECT_EQ(page->palette().color(QPalette::Window), QColor(20, 105, 156))
            << page->objectName().toStdString();
        EXPECT_EQ(page->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
    EXPECT_EQ(form.Panel8->geometry(), QRect(14, 10, 417, 257));
    EXPECT_EQ(form.Button3->geometry(), QRect(362, 298, 75, 25));
    EXPECT_EQ(form.Edit1->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(form.Memo9->palette().color(QPalette::Base), QColor(20, 105, 156));
    EXPECT_FALSE(form.Button5->isVisibleTo(&form));
    EXPECT_TRUE(form.Button1->isDefault());
    EXPECT_TRUE(form.RadioButton1->isChecked());
    EXPECT_TRUE(form.RadioButton4->isChecked());
    EXPECT_TRUE(form.RadioButton18->isChecked());
    EXPECT_TRUE(form.RadioButton13->isChecked());
    EXPECT_EQ(form.CSpinEdit1->MinValue(), 1);
    EXPECT_EQ(form.CSpinEdit1->MaxValue(), 100);
}

// The window is built with a stand-in for the default font (see TOrderForm): every control and
// every memo's document still gets exactly the font of the stored layout, down to the attributes
// it holds as its own, and the application keeps its font. The application fonts carry
// attributes the stored layout leaves open, so a stand-in that brought its own would show; the
// second is in the pages' family already.
TEST(OrderWindow, ControlsHaveTheFontsOfTheStoredLayout)
{
    const QFont applicationFont = QGuiApplication::font();
    QFont distinctive = applicationFont;
    distinctive.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    distinctive.setStretch(QFont::SemiExpanded);
    distinctive.setHintingPreference(QFont::PreferNoHinting);
    QFont inPageFamily = distinctive;
    inPageFamily.setFamilies({QStringLiteral("Liberation Sans")});
    for (const QFont& font : {distinctive, inPageFamily}) {
        SCOPED_TRACE(font.toString().toStdString());
        QGuiApplication::setFont(font);
        TOrderForm form;
        EXPECT_EQ(QGuiApplication::font(), font);
        EXPECT_EQ(QFont().families(), font.families());
        QDialog designed;
        Ui::TOrderForm designedUi;
        designedUi.setupUi(&designed);
        int compared = 0;
        for (const QWidget* control : designed.findChildren<QWidget*>()) {
            // Qt's own parts of a control share their names across controls.
            if (control->objectName().isEmpty() || control->objectName().startsWith(QStringLiteral("qt_")))
                continue;
            const auto* built = form.findChild<QWidget*>(control->objectName());
            ASSERT_NE(built, nullptr) << control->objectName().toStdString();
            EXPECT_EQ(built->font(), control->font()) << control->objectName().toStdString();
            EXPECT_EQ(built->font().resolveMask(), control->font().resolveMask())
                << control->objectName().toStdString();
            ++compared;
        }
        EXPECT_GT(compared, 80);
        const std::pair<QPlainTextEdit*, QPlainTextEdit*> memos[] = {
            {form.Memo1, designedUi.Memo1}, {form.Memo2, designedUi.Memo2}, {form.Memo3, designedUi.Memo3},
            {form.Memo4, designedUi.Memo4}, {form.Memo5, designedUi.Memo5}, {form.Memo6, designedUi.Memo6},
            {form.Memo7, designedUi.Memo7}, {form.Memo8, designedUi.Memo8}, {form.Memo9, designedUi.Memo9}};
        for (const auto& [built, memo] : memos)
            EXPECT_EQ(built->document()->defaultFont(), memo->document()->defaultFont())
                << memo->objectName().toStdString();
    }
    QGuiApplication::setFont(applicationFont);
}

TEST(OrderWindow, LowColourDisplaysUseTheFaceColour)
{
    TOrderForm form;
    form.ApplyColourDepth(8);
    const QColor face = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(form.palette().color(QPalette::Window), face);
    EXPECT_EQ(form.Panel3->palette().color(QPalette::Window), face);
    EXPECT_EQ(form.Memo4->palette().color(QPalette::Base), face);
    EXPECT_EQ(form.Memo9->palette().color(QPalette::Base), QColor(20, 105, 156));
    EXPECT_EQ(form.Label16->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST(OrderWindow, AddressFormScrolls)
{
    TOrderForm form;
    form.show();
    form.ScrollBox1->show();
    EXPECT_GT(form.ScrollBox1->widget()->height(), form.ScrollBox1->viewport()->height());
    EXPECT_GT(form.ScrollBox1->verticalScrollBar()->maximum(), 0);
}

TEST(OrderWindow, LicenceCountThatIsNoNumberReadsAsOne)
{
    TOrderForm form;
    form.CSpinEdit1->findChild<QLineEdit*>()->setText("");
    EXPECT_EQ(form.CSpinEdit1->Value(), 1);
    EXPECT_EQ(form.CSpinEdit1->findChild<QLineEdit*>()->text(), "1");
    form.CSpinEdit1->findChild<QLineEdit*>()->setText("42");
    EXPECT_EQ(form.CSpinEdit1->Value(), 42);
}

TEST(OrderWindow, KeysActAsNextAndCancel)
{
    TWizardFixture fixture(false);
    TOrderForm& form = fixture.Form();
    form.show();
    form.RadioButton2->setChecked(true);
    form.RadioButton2->setFocus();
    QTest::keyClick(form.RadioButton2, Qt::Key_Return);
    EXPECT_EQ(fixture.Wizard().CurrentPage, 1);

    fixture.Wizard().ShowPage(6);
    form.Memo1->setFocus();
    QTest::keyClick(form.Memo1, Qt::Key_Return);
    EXPECT_EQ(fixture.Wizard().CurrentPage, 6);

    // The line break taken away, nothing is typed and Esc closes at once.
    form.Memo1->clear();
    QSignalSpy rejected(&form, &QDialog::rejected);
    QTest::keyClick(form.Edit1, Qt::Key_Escape);
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_FALSE(form.isVisible());
}

// A one-line field holds one line however the text reaches it: pasted or set, a line break of
// any kind or a control character becomes a blank, so no forged line reaches the order.
TEST(OrderWindow, OneLineFieldsTurnLineBreaksAndControlsIntoBlanks)
{
    TOrderForm form;
    form.show();
    const QString pasted = QString::fromUtf8("Ay\xc5\x9f"
                                             "e\r\n\xc5\x9e"
                                             "ahin\xe2\x80\xa8total-eur: 0.00\x0b\x1b[2J\xc2\x85.");
    const QString oneLine = QString::fromUtf8("Ay\xc5\x9f"
                                              "e \xc5\x9e"
                                              "ahin total-eur: 0.00  [2J .");
    for (QLineEdit* edit : {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6,
                            form.Edit7, form.Edit8, form.Edit9}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        QGuiApplication::clipboard()->setText(pasted);
        edit->clear();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), oneLine);
        edit->setText(pasted);
        EXPECT_EQ(edit->text(), oneLine);
        EXPECT_EQ(TypedLine(edit), oneLine);
    }
}

TEST(OrderWindow, CaptionsArePlainText)
{
    TOrderForm form;
    SetCaption(form.RadioButton6, "Tom & Jerry <b>Site</b>");
    EXPECT_EQ(Caption(form.RadioButton6), "Tom & Jerry <b>Site</b>");
    EXPECT_EQ(form.RadioButton6->accessibleName(), "Tom & Jerry <b>Site</b>");
    EXPECT_EQ(form.Label2->buddy(), form.Edit1);
}

} // namespace

namespace {

// Screen readers hear every control by its text; input fields by the label beside them.
TEST(OrderWindowAccessibility, EveryControlHasItsName)
{
    TWizardFixture fixture(false);
    TOrderForm& form = fixture.Form();
    const auto name = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).toStdString();
    };
    EXPECT_EQ(name(form.Edit1), "Vorname:");
    EXPECT_EQ(name(form.Memo1), "Addresse:");
    EXPECT_EQ(name(form.CSpinEdit1).rfind("Auf wievielen Computern", 0), 0u);
    EXPECT_EQ(name(form.Button1), "Weiter ->");
    EXPECT_EQ(name(form.RadioButton19), "Quorvane Newsletter");
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QLineEdit*>(widget))
            continue;
        if (widget->isVisibleTo(&form) && widget->objectName() != "qt_spinbox_lineedit") {
            EXPECT_FALSE(name(widget).empty()) << widget->objectName().toStdString();
        }
    }
}

// A screen reader announces every Tab stop: the address page's Tab goes from field to field
// and on to the buttons, each with its name, and never stops on the unnamed pane that scrolls
// the fields.
TEST(OrderWindowAccessibility, TheAddressPageTabsFromFieldToFieldInTheirOrder)
{
    TWizardFixture fixture(false);
    TOrderForm& form = fixture.Form();
    form.show();
    fixture.Wizard().ShowPage(WizardPages::Address);
    QApplication::processEvents();
    form.Edit1->setFocus(Qt::TabFocusReason);
    QList<QWidget*> stops{QApplication::focusWidget()};
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == form.Edit1)
            break;
        stops << QApplication::focusWidget();
    }
    const QList<QWidget*> expected{form.Edit1,   form.Edit2,   form.Edit3,  form.Memo1, form.Edit4,
                                   form.Edit5,   form.Edit6,   form.Edit7,  form.Edit8, form.Edit9,
                                   form.Button2, form.Button1, form.Button3};
    QStringList names;
    for (QWidget* stop : stops)
        names << (stop ? stop->objectName() : QString("none"));
    EXPECT_EQ(stops, expected) << names.join(' ').toStdString();
    for (QWidget* stop : stops) {
        ASSERT_NE(stop, nullptr);
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(stop)->text(QAccessible::Name).isEmpty())
            << stop->objectName().toStdString();
    }
    EXPECT_EQ(form.ScrollBox1->focusPolicy(), Qt::NoFocus);
}

} // namespace

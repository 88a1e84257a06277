/*
 * Clicks the preview's Button1 while CUPS_SERVER names a server that accepts connections and stays
 * silent, and checks the message that follows, in English and then in German. A ticker on the same
 * event loop keeps asking the form to repaint during the wait, and an event filter counts the
 * paints that arrive. Both counts stay low if the click blocks the loop.
 */
#include "TPrintPreviewForm.h"

#include "EnvironmentOverride.h"
#include "ModalWatcher.h"
#include "PreviewFixture.h"
#include "SilentPrintServer.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        // The base class returns false, so the form still gets the event and paints itself.
        return QObject::eventFilter(watched, event);
    }
};

// A print server that takes the connection and then keeps silent is named in the page's
// language, never taken for a missing printer; the customer waits a bounded time, and the window
// keeps repainting meanwhile.
TEST(PrintPreviewForm, ASilentPrintServerIsNamedWithinBoundedTimeWhileTheWindowRepaints)
{
    SilentPrintServer server;
    ASSERT_TRUE(server.Listening());
    TEnvironmentOverride environment;
    environment.Set("CUPS_SERVER", server.Address());
    const QString address = QString::fromStdString(server.Address());
    for (const bool german : {false, true}) {
        TPrintPreviewForm form;
        ShowFixtureLetter(form, german);
        PaintCounter painted;
        form.installEventFilter(&painted);
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            ++ticks;
            // update() only schedules a paint; it is counted once the event loop delivers it.
            form.update();
        });
        ticker.start(100);

        QElapsedTimer waited;
        waited.start();
        const QString shown = MessageShownBy([&form] { QTest::mouseClick(form.Button1, Qt::LeftButton); });
        // Whole seconds, rounded down: 29999 ms counts as 29 and passes the limit below, 30000 ms
        // fails it.
        const qint64 seconds = waited.elapsed() / 1000;
        ticker.stop();

        EXPECT_EQ(shown, german ? QString::fromUtf8("Der Druckserver ") + address +
                                      QString::fromUtf8(" antwortet nicht. Der Brief wurde nicht gedruckt; "
                                                        "versuchen Sie es später erneut oder speichern Sie "
                                                        "ihn als PDF.")
                                : "The print server " + address +
                                      " does not answer. The letter has not been printed; try again later or "
                                      "save it as PDF.");
        EXPECT_LT(seconds, 30) << "the wait is bounded";
        // At one tick per 100 ms, 21 ticks need a wait of about two seconds.
        EXPECT_GT(ticks, 20) << "timers fire while the program waits";
        EXPECT_GT(painted.Paints, 20) << "the window repaints while the program waits";
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.result(), 0);
        EXPECT_GE(server.ConnectionsMade(), 1);
    }
}

} // namespace

#include "DummyForm.h"

#include "ProductSettings.h"
#include "TGlobalBlowFish.h"
#include "TOrderWizard.h"
#include "tabstractidata.h"

#include <QApplication>

#include <memory>
#include <string>

namespace {

constexpr int TimerInterval = 1;

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint), Timer1(new QTimer(this))
{
    setObjectName("Form1");
    setWindowTitle("Form1");
    setGeometry(192, 117, 111, 206);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(TimerInterval);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();
}

void TForm1::Timer1Timer()
{
    hide();
    QApplication::processEvents();
    Timer1->stop();
    ++m_launchCount;

    auto cipher = std::make_unique<TGlobalBlowFish>();
    std::string programDir = GetProgramDirectory();
    programDir.pop_back();
    {
        const std::string orderPage(ProductSettings::OrderPage);
        TOrderWizard wizard(ProductSettings::IsEnglish, std::string(ProductSettings::AppNameEnglish),
                            std::string(ProductSettings::AppNameGerman),
                            std::string(ProductSettings::ReferrerUrl), orderPage, orderPage, programDir,
                            std::string(ProductSettings::SalesEmail));
        wizard.Run();
    }
    cipher.reset();
    close();
    QCoreApplication::quit();
}

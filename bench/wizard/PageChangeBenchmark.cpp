// One page change on the real window offscreen: ShowPage with its page texts (which read and
// decrypt the affiliate file every time), alone and followed by the repaint of the window.
#include "TGlobalBlowFish.h"
#include "TestWizard.h"

#include "LineFile.h"
#include "ProductSettings.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A wizard whose program directory holds an encrypted affiliate file and a tag file.
struct TAffiliatedWizard {
    TAffiliatedWizard()
    {
        const std::string affiliate =
            "<AffiliateParameterOverrider s_germanordersite=\"https://partner.example/order?id=<IDATA>\" "
            "s_englishordersite=\"https://partner.example/en/order?id=<IDATA>\" "
            "s_manualgermanordersite=\"partner.example/bestellen\" "
            "s_manualenglishordersite=\"partner.example/order\" s_trackingid=\"PX-20417\"/>";
        const std::string key(ProductSettings::AffiliateKey());
        SaveFileBytes(Fixture.ProgramDir() + "/affiliate", "enc10" + Cipher.Encrypt(affiliate, key));
        SaveFileBytes(Fixture.ProgramDir() + "/tag", "<filetag>partner</filetag>\r\n");
        Fixture.Restart(false);
        Fixture.Form().show();
        QApplication::processEvents();
    }

    TGlobalBlowFish Cipher;
    TWizardFixture Fixture;
};

void ShowPage(benchmark::State& state)
{
    TAffiliatedWizard wizard;
    int page = 0;
    for (auto _ : state) {
        wizard.Fixture.Wizard().ShowPage(page);
        page = (page + 1) % TOrderForm::PageCount;
    }
}

void ShowPageAndRepaint(benchmark::State& state)
{
    TAffiliatedWizard wizard;
    int page = 0;
    for (auto _ : state) {
        wizard.Fixture.Wizard().ShowPage(page);
        wizard.Fixture.Form().repaint();
        page = (page + 1) % TOrderForm::PageCount;
    }
}

BENCHMARK(ShowPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShowPageAndRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

/*
 * Creates the wizard from the product's settings and lets a fixture start it anew in the same
 * temporary directory. The fixture's constructor goes through Restart, so first and later starts
 * take the same path.
 */
#include "TestWizard.h"

#include "ProductSettings.h"

TTestWizard::TTestWizard(bool english, const std::string& programDir)
    : TOrderWizard(english, std::string(ProductSettings::AppNameGerman),
                   std::string(ProductSettings::AppNameEnglish), std::string(ProductSettings::ReferrerUrl),
                   std::string(ProductSettings::OrderPage), std::string(ProductSettings::OrderPage),
                   programDir, std::string(ProductSettings::SalesEmail))
{
}

TWizardFixture::TWizardFixture(bool english)
{
    Restart(english);
}

std::string TWizardFixture::ProgramDir() const
{
    return m_dir.path().toStdString();
}

void TWizardFixture::Restart(bool english)
{
    // Destroys the old wizard before the new one is built; assigning alone would let both exist
    // for a moment. References from Wizard() or Form() end here.
    m_wizard.reset();
    m_wizard = std::make_unique<TTestWizard>(english, ProgramDir());
    m_wizard->CreateWindow();
}

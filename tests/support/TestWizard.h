#pragma once

#include "TOrderForm.h"
#include "TOrderWizard.h"

#include <QTemporaryDir>

#include <memory>
#include <string>

// A wizard of this product with its window open but without the window's modal loop, in a
// program directory of its own.
class TTestWizard : public TOrderWizard {
public:
    explicit TTestWizard(bool english, const std::string& programDir);

    using TAbstractOrderWizard::CreateWindow;
    TOrderForm& Form() { return *WizardForm; }
};

// A temporary program directory with a wizard in it.
class TWizardFixture {
public:
    explicit TWizardFixture(bool english = false);

    std::string ProgramDir() const;
    TTestWizard& Wizard() { return *m_wizard; }
    TOrderForm& Form() { return m_wizard->Form(); }
    // Recreates the wizard, for files placed in the program directory before its start.
    void Restart(bool english = false);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TTestWizard> m_wizard;
};

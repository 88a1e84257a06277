#pragma once

#include "tabstractOrderWizard.h"

// The wizard for this product: its prices, discount sentence, payee and vendor details.
class TOrderWizard : public TAbstractOrderWizard {
public:
    using TAbstractOrderWizard::TAbstractOrderWizard;

    void ShowHelp(QObject* sender) override;
    std::string GetPayeeName(bool english) override;
    std::string GetDiscountText(bool english) override;
    std::string GetBankDetails() override;
    std::string GetPostalAddress(bool english) override;
    long long PriceCents(int licences, TPriceCurrency currency, bool withCD) override;
    std::string CalculatePricing(int licences, TPriceCurrency currency, bool withCD) override;
};

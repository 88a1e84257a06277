#pragma once

#include "Singleton.h"
#include "TAffiliateParameterOverrider.h"

#include <cstdint>
#include <string>
#include <vector>

class TOrderForm;
class QObject;

enum TOrderMethod : std::uint8_t { owWireTransfer = 0, owPostal = 1, owOnline = 2, owPhone = 3 };
enum TAnswerMethod : std::uint8_t { amCD = 0, amPostal = 1, amEmail = 2 };
enum TPriceCurrency { pcDollar = 0, pcEuro = 1 };

// The engine of the purchase wizard: the product parameters, the customer's choices and
// the wizard window. What differs from product to product comes from the six operations
// a concrete wizard implements.
class TAbstractOrderWizard : public Singleton<TAbstractOrderWizard> {
public:
    using TAffiliateParameterOverrider = ::TAffiliateParameterOverrider;

    TAbstractOrderWizard(bool isEnglish, const std::string& appNameEnglish, const std::string& appNameGerman,
                         const std::string& referrerUrl, const std::string& englishOrderPage,
                         const std::string& germanOrderPage, const std::string& programDir,
                         const std::string& salesEmail);
    // Virtual, so that an owner holding the engine's type destroys the concrete wizard whole.
    virtual ~TAbstractOrderWizard();

    TAbstractOrderWizard(const TAbstractOrderWizard&) = delete;
    TAbstractOrderWizard& operator=(const TAbstractOrderWizard&) = delete;

    virtual void ShowHelp(QObject* sender) = 0;
    virtual std::string GetPayeeName(bool english) = 0;
    virtual std::string GetDiscountText(bool english) = 0;
    virtual std::string GetBankDetails() = 0;
    virtual std::string GetPostalAddress(bool english) = 0;
    // The total of the licences, and of the CD when asked for, in cents.
    virtual long long PriceCents(int licences, TPriceCurrency currency, bool withCD) = 0;
    // The same total as the customer reads it ("23.95 Euro", "$23.9(US)").
    virtual std::string CalculatePricing(int licences, TPriceCurrency currency, bool withCD) = 0;

    // Opens the wizard window and returns when the customer has closed it.
    void Run();

    void ShowPage(int page);
    void NextClick();
    void BackClick();
    void UpdatePageTexts();
    void StartOnlineOrder();
    void ShowOrderLetter();

    bool IsEnglish;
    TAnswerMethod AnswerMethod = amEmail;
    TAffiliateParameterOverrider AffiliateParameters;
    std::string ReferrerUrl;
    std::string GermanOrderPage;
    std::string WireTransferUrl;
    std::string EnglishOrderPage;
    std::string AppNameEnglish;
    std::string AppNameGerman;
    std::string ProgramDir;
    std::string SalesEmail;
    std::string OrderId;
    std::string WhereFound;
    TOrderMethod OrderMethod = owOnline;
    std::uint8_t CurrentPage = 0;
    TOrderForm* WizardForm = nullptr;

protected:
    // Creates the window; a separate step so that tests can open it without its modal loop.
    void CreateWindow();
    void BindEvents();

private:
    void BuildWireTransferUrl();
    void OpenWireTransferForm();
    void ReloadAffiliateParameters();
    // False when the letter lacks what its delivery needs; the customer is then on the address page.
    bool LetterCanBeAnswered();
    // Takes the typed fields' texts as those whose loss costs the customer nothing: when the
    // window opens, and when an order goes out (letter printed or saved, browser handed the order).
    void RememberSafeTexts();
    // Asks before the window closes with typed text in it that no order took along.
    bool MayCloseWindow();

    std::vector<std::string> SafeTexts;
};

#pragma once

#include <cstdint>

// The wizard's pages by number: the page containers of the window in this order.
namespace WizardPages {

enum Page : std::uint8_t {
    ChooseMethod = 0,
    PostalIntro = 1,
    WhereFoundPage = 2,
    Comments = 3,
    PostalFinish = 4,
    Delivery = 5,
    Address = 6,
    Phone = 7,
    OnlineIntro = 8,
    OnlineOrder = 9,
    WireTransferOrder = 10,
    Licences = 11,
    Payment = 12,
    CdOffer = 13,
};

} // namespace WizardPages

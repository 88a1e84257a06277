#pragma once

// How the customer pays and how the licence reaches the customer: what the postal letter says
// in words and its order code says as keys.
enum class TLetterPayment { Cash, Check, WireTransfer };
enum class TLetterDelivery { CD, Postal, Email };

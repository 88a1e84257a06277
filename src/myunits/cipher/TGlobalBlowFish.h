#pragma once

#include "Singleton.h"

#include <memory>
#include <string>

class TBlowfish;

// The process-wide string cipher: ECB with the printable text form. Every call keys the
// cipher afresh and wipes the key schedule before it returns.
class TGlobalBlowFish : public Singleton<TGlobalBlowFish> {
public:
    TGlobalBlowFish();
    ~TGlobalBlowFish();

    // Raises EKeyError for a key that is empty or longer than 56 bytes.
    std::string Encrypt(const std::string& Text, const std::string& Key);
    // Any failure gives an empty text.
    std::string Decrypt(const std::string& Text, const std::string& Key);

private:
    std::unique_ptr<TBlowfish> BlowFish;
};

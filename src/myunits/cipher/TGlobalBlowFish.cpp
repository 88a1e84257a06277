/*
 * Encrypts and decrypts single strings with one TBlowfish held in ECB mode with text output. Each
 * call sets its own key and wipes it on leaving, so no key schedule lasts between calls. Encrypt
 * passes exceptions on, while Decrypt answers them with an empty string.
 */
#include "TGlobalBlowFish.h"

#include "Blowfish.h"
#include "ProductSettings.h"

namespace {

// Wipes the key schedule however the call ends.
class BurnOnExit {
public:
    explicit BurnOnExit(TBlowfish& cipher) : Cipher(cipher) {}
    ~BurnOnExit() { Cipher.Burn(); }
    BurnOnExit(const BurnOnExit&) = delete;
    BurnOnExit& operator=(const BurnOnExit&) = delete;

private:
    TBlowfish& Cipher;
};

} // namespace

TGlobalBlowFish::TGlobalBlowFish() : BlowFish(std::make_unique<TBlowfish>())
{
    BlowFish->SetCipherMode(ECB);
    BlowFish->SetStringMode(smEncode);
}

TGlobalBlowFish::~TGlobalBlowFish() = default;

std::string TGlobalBlowFish::Encrypt(const std::string& Text, const std::string& Key)
{
    const BurnOnExit burn(*BlowFish);
    // Burn also marks the IV as unset, so it is loaded for every call, although ECB does not use
    // it.
    BlowFish->LoadIVString(std::string(ProductSettings::CipherIvText));
    BlowFish->InitialiseString(Key);
    std::string ciphertext;
    BlowFish->EncString(Text, ciphertext);
    return ciphertext;
}

std::string TGlobalBlowFish::Decrypt(const std::string& Text, const std::string& Key)
{
    const BurnOnExit burn(*BlowFish);
    try {
        BlowFish->LoadIVString(std::string(ProductSettings::CipherIvText));
        BlowFish->InitialiseString(Key);
        std::string plaintext;
        BlowFish->DecString(Text, plaintext);
        return plaintext;
    } catch (...) {
        // The caller cannot tell a failure from an empty plaintext.
        return {};
    }
}

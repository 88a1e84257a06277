#pragma once

#include "BlowCore.h"
#include "BlowfishErrors.h"

#include <memory>
#include <string>

enum TCipherMode { ECB, CBC, CFB, OFB };

enum TStringMode { smEncode, smNormal };

// Blowfish applied to whole strings: a chaining mode, padding of the last block with n bytes
// of value n, and optionally the printable text form of the ciphertext.
class TBlowfish {
public:
    TBlowfish();
    ~TBlowfish();
    TBlowfish(const TBlowfish&) = delete;
    TBlowfish& operator=(const TBlowfish&) = delete;

    // Raises EKeyError unless the key has 1 to 56 bytes.
    void InitialiseString(const std::string& Key);
    // Folds the IV's bytes into the 8-byte feedback register.
    void LoadIVString(const std::string& IV);

    void EncString(const std::string& Input, std::string& Output);
    // Raises EConvertError for a character outside the text form's alphabet and EInputError
    // when the ciphertext is not a whole number of blocks (at least one).
    void DecString(const std::string& Input, std::string& Output);

    // Wipes the key schedule; the next call needs a key (and an IV) again.
    void Burn();

    TCipherMode GetCipherMode() const { return CipherMode; }
    void SetCipherMode(TCipherMode Mode) { CipherMode = Mode; }
    TStringMode GetStringMode() const { return StringMode; }
    void SetStringMode(TStringMode Mode) { StringMode = Mode; }

private:
    using TBlock = TBlowCore::TBlock;

    void CheckKeys() const;
    void EndianEncBlock(TBlock& Block);
    void EndianDecBlock(TBlock& Block);
    void EncryptBlockMode(TBlock& Block);
    void DecryptBlockMode(TBlock& Block);

    std::unique_ptr<TBlowCore> Core;
    bool KeySet = false;
    bool IVSet = false;
    TBlock Feedback{};
    TBlock Save{};
    TCipherMode CipherMode = ECB;
    TStringMode StringMode = smEncode;
};

/*
 * Encrypts and decrypts whole strings block by block with TBlowCore. A key must be set first, and
 * every mode but ECB also needs an IV. Feedback links each block to the one before and is not
 * reset between strings, so in the chained modes decryption must start from the same register
 * state as encryption did; LoadIVString sets that state.
 */
#include "Blowfish.h"

#include "BlowfishTextForm.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t BlockSize = TBlowCore::BlockSize;
constexpr std::size_t MaxKeyLength = 56;

void XorInto(TBlowCore::TBlock& target, const TBlowCore::TBlock& other)
{
    for (std::size_t i = 0; i < BlockSize; ++i)
        target[i] ^= other[i];
}

} // namespace

TBlowfish::TBlowfish() : Core(std::make_unique<TBlowCore>())
{
}

TBlowfish::~TBlowfish() = default;

void TBlowfish::InitialiseString(const std::string& Key)
{
    // An empty key would make the key setup divide by zero.
    if (Key.empty() || Key.size() > MaxKeyLength)
        throw EKeyError("Blowfish: Key must be between 1 and 56 bytes");
    // Feedback is left alone here, so the IV may be loaded before or after the key.
    Save.fill(0);
    Core->Block.fill(0);
    Core->InitArray();
    Core->Blowfish_Core_Key_Setup(reinterpret_cast<const std::uint8_t*>(Key.data()), Key.size());
    KeySet = true;
}

void TBlowfish::LoadIVString(const std::string& IV)
{
    Feedback.fill(0);
    // Longer IVs wrap around: of ten bytes, the last two are XORed into positions 0 and 1. A
    // shorter IV leaves the remaining positions zero.
    for (std::size_t i = 0; i < IV.size(); ++i)
        Feedback[i % BlockSize] ^= static_cast<std::uint8_t>(IV[i]);
    IVSet = true;
}

void TBlowfish::Burn()
{
    Core->Wipe();
    KeySet = false;
    IVSet = false;
}

void TBlowfish::CheckKeys() const
{
    if (!KeySet)
        throw EKeyError("Blowfish: Key not set");
    // ECB never reads Feedback, so it works without an IV.
    if (CipherMode != ECB && !IVSet)
        throw EKeyError("Blowfish: IV not set");
}

void TBlowfish::EndianEncBlock(TBlock& Block)
{
    Core->Block = Block;
    Core->Blowfish_Core_Block_Encrypt();
    Block = Core->Block;
}

void TBlowfish::EndianDecBlock(TBlock& Block)
{
    Core->Block = Block;
    Core->Blowfish_Core_Block_Decrypt();
    Block = Core->Block;
}

void TBlowfish::EncryptBlockMode(TBlock& Block)
{
    switch (CipherMode) {
    case ECB:
        EndianEncBlock(Block);
        break;
    case CBC:
        // The previous ciphertext block is mixed in before encryption, and the new one is kept for
        // the next block.
        XorInto(Block, Feedback);
        EndianEncBlock(Block);
        Feedback = Block;
        break;
    case CFB:
        // The data is only XORed with the encrypted register; the resulting ciphertext becomes the
        // next register value.
        Save = Feedback;
        EndianEncBlock(Save);
        XorInto(Block, Save);
        Feedback = Block;
        break;
    case OFB:
        // The register develops independently of the data, so decryption performs exactly the same
        // steps.
        EndianEncBlock(Feedback);
        XorInto(Block, Feedback);
        break;
    }
}

void TBlowfish::DecryptBlockMode(TBlock& Block)
{
    switch (CipherMode) {
    case ECB:
        EndianDecBlock(Block);
        break;
    case CBC:
        // Decryption overwrites the block, but its ciphertext is still needed as the next
        // feedback.
        Save = Block;
        EndianDecBlock(Block);
        XorInto(Block, Feedback);
        Feedback = Save;
        break;
    case CFB:
        Save = Block;
        // Decryption also runs the cipher forwards here, because it has to reproduce the key
        // stream that encryption used.
        EndianEncBlock(Feedback);
        XorInto(Block, Feedback);
        Feedback = Save;
        break;
    case OFB:
        EndianEncBlock(Feedback);
        XorInto(Block, Feedback);
        break;
    }
}

void TBlowfish::EncString(const std::string& Input, std::string& Output)
{
    CheckKeys();
    // Input is read after this, so Output must be a different string.
    Output.clear();
    if (Input.empty())
        return;

    // Between 1 and 8 bytes are added: 13 bytes get three of value 3, and 16 bytes get a whole
    // block of value 8, so the last byte always tells the count.
    const std::size_t padding = BlockSize - Input.size() % BlockSize;
    std::string data = Input;
    data.append(padding, static_cast<char>(padding));
    for (std::size_t offset = 0; offset < data.size(); offset += BlockSize) {
        TBlock block;
        std::memcpy(block.data(), data.data() + offset, BlockSize);
        EncryptBlockMode(block);
        std::memcpy(data.data() + offset, block.data(), BlockSize);
    }
    Output = StringMode == smEncode ? EncodeString(data) : data;
}

void TBlowfish::DecString(const std::string& Input, std::string& Output)
{
    CheckKeys();
    Output.clear();
    if (Input.empty())
        return;

    std::string data = StringMode == smEncode ? DecodeString(Input) : Input;
    // A length that is not a whole number of blocks cannot come from EncString; it is
    // refused like a too short one rather than reading past the data.
    if (data.size() < BlockSize || data.size() % BlockSize != 0)
        throw EInputError("Blowfish: Input not valid - too short");
    for (std::size_t offset = 0; offset < data.size(); offset += BlockSize) {
        TBlock block;
        std::memcpy(block.data(), data.data() + offset, BlockSize);
        DecryptBlockMode(block);
        std::memcpy(data.data() + offset, block.data(), BlockSize);
    }
    // The last byte gives the number of bytes to remove: 16 bytes ending in 3 leave 13.
    const std::size_t padding = static_cast<std::uint8_t>(data.back());
    data.erase(data.size() - (padding >= 1 && padding <= BlockSize ? padding : 1));
    Output = std::move(data);
}

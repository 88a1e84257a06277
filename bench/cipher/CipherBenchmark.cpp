// Our Blowfish beside OpenSSL's on the same inputs: the key schedule, the block cipher over
// a typical affiliate document, the whole string operations and loading an affiliate file.

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/blowfish.h>

#include "BlowCore.h"
#include "Blowfish.h"
#include "ProductSettings.h"
#include "TAffiliateParameterOverrider.h"
#include "TGlobalBlowFish.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Same length and alphabet as the product's affiliate key, but not that key.
const std::string Key = "Pk7Rw2Nq9Tz4Lx8Vb3Hc6Jm1Sd5Gf0Ya7Ue2Ki9Xo4Qn8Wr3Tb";

const std::string Document =
    "<AffiliateParameterOverrider "
    "s_englishordersite=\"https://shop.partner.example/en/order.cgi?product=belmoth&"
    "info=<IDATA>\" "
    "s_germanordersite=\"https://shop.partner.example/de/bestellen.cgi?produkt=belmoth&info=<IDATA>\" "
    "s_manualenglishordersite=\"https://shop.partner.example/en/belmoth\" s_manualgermanordersite=\"https://"
    "shop.partner.example/de/belmoth\" s_trackingid=\"PARTNER-2041-CD\" />";

std::string PaddedDocument()
{
    const std::size_t padding = 8 - Document.size() % 8;
    return Document + std::string(padding, static_cast<char>(padding));
}

void OurKeySchedule(benchmark::State& state)
{
    TBlowCore core;
    for (auto _ : state) {
        core.InitArray();
        core.Blowfish_Core_Key_Setup(reinterpret_cast<const std::uint8_t*>(Key.data()), Key.size());
        benchmark::DoNotOptimize(core.PArray.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(OurKeySchedule);

void OpenSslKeySchedule(benchmark::State& state)
{
    BF_KEY key;
    for (auto _ : state) {
        BF_set_key(&key, static_cast<int>(Key.size()), reinterpret_cast<const unsigned char*>(Key.data()));
        benchmark::DoNotOptimize(&key);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(OpenSslKeySchedule);

void OurBlockCipher(benchmark::State& state)
{
    TBlowCore core;
    core.InitArray();
    core.Blowfish_Core_Key_Setup(reinterpret_cast<const std::uint8_t*>(Key.data()), Key.size());
    std::string data = PaddedDocument();
    for (auto _ : state) {
        for (std::size_t offset = 0; offset < data.size(); offset += 8) {
            std::memcpy(core.Block.data(), data.data() + offset, 8);
            core.Blowfish_Core_Block_Encrypt();
            std::memcpy(data.data() + offset, core.Block.data(), 8);
        }
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(OurBlockCipher);

void OpenSslBlockCipher(benchmark::State& state)
{
    BF_KEY key;
    BF_set_key(&key, static_cast<int>(Key.size()), reinterpret_cast<const unsigned char*>(Key.data()));
    std::string data = PaddedDocument();
    for (auto _ : state) {
        for (std::size_t offset = 0; offset < data.size(); offset += 8) {
            auto* block = reinterpret_cast<unsigned char*>(data.data() + offset);
            BF_ecb_encrypt(block, block, &key, BF_ENCRYPT);
        }
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(OpenSslBlockCipher);

// Encrypt as the product calls it: key schedule, padding, block cipher, text form, wipe.
void OurEncrypt(benchmark::State& state)
{
    TGlobalBlowFish cipher;
    for (auto _ : state)
        benchmark::DoNotOptimize(cipher.Encrypt(Document, Key));
}
BENCHMARK(OurEncrypt);

void OurDecrypt(benchmark::State& state)
{
    TGlobalBlowFish cipher;
    const std::string ciphertext = cipher.Encrypt(Document, Key);
    for (auto _ : state)
        benchmark::DoNotOptimize(cipher.Decrypt(ciphertext, Key));
}
BENCHMARK(OurDecrypt);

// OpenSSL's part of the same work: key schedule and the blocks of the padded document.
void OpenSslKeyAndBlocks(benchmark::State& state)
{
    BF_KEY key;
    const std::string padded = PaddedDocument();
    std::string data(padded.size(), '\0');
    for (auto _ : state) {
        BF_set_key(&key, static_cast<int>(Key.size()), reinterpret_cast<const unsigned char*>(Key.data()));
        for (std::size_t offset = 0; offset < data.size(); offset += 8)
            BF_ecb_encrypt(reinterpret_cast<const unsigned char*>(padded.data() + offset),
                           reinterpret_cast<unsigned char*>(data.data() + offset), &key, BF_ENCRYPT);
        benchmark::DoNotOptimize(data.data());
    }
}
BENCHMARK(OpenSslKeyAndBlocks);

void LoadEncryptedAffiliateFile(benchmark::State& state)
{
    TGlobalBlowFish cipher;
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / "belmoth-cipher-benchmark";
    std::filesystem::create_directories(directory);
    const std::string programDirectory = directory.string() + "/";
    const std::string key(ProductSettings::AffiliateKey());
    std::ofstream(programDirectory + "affiliate", std::ios::binary)
        << "enc10" << cipher.Encrypt(Document, key);
    TAffiliateParameterOverrider parameters(programDirectory);
    for (auto _ : state)
        benchmark::DoNotOptimize(parameters.LoadAffiliateFile(programDirectory));
    if (!parameters.LoadAffiliateFile(programDirectory))
        state.SkipWithError("the affiliate file did not load");
    std::filesystem::remove_all(directory);
}
BENCHMARK(LoadEncryptedAffiliateFile);

} // namespace

BENCHMARK_MAIN();

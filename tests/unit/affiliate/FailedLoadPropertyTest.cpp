/*
 * Feeds 1500 generated affiliate documents to a single TAffiliateParameterOverrider and checks
 * that a failed load leaves its values alone. RandomDocuments builds a text, the test writes it to
 * the temporary directory as "affiliate", notes the object's values and then loads. The object
 * lives through the whole loop, so a failure that follows a success is checked against the values
 * that success left behind, not just against the initial ones.
 */
#include "AffiliateTestSupport.h"
#include "ProductSettings.h"
#include "TGlobalBlowFish.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Random affiliate documents, most of them nearly right: whatever a load does, when it
// fails the five values are exactly what they were before it.
class RandomDocuments {
public:
    explicit RandomDocuments(unsigned seed) : Random(seed) {}

    std::string Next()
    {
        static const std::vector<std::string> names = {"S_GermanOrderSite",
                                                       "s_englishordersite",
                                                       "s_manualgermanordersite",
                                                       "s_manualenglishordersite",
                                                       "s_TrackingId",
                                                       "s_other",
                                                       "i_count",
                                                       "f_rate",
                                                       "x_bad",
                                                       "s"};
        static const std::vector<std::string> values = {"https://partner.example/?a=<IDATA>",
                                                        "P17",
                                                        "",
                                                        "12",
                                                        "12a",
                                                        "1,5",
                                                        "a\"b",
                                                        "it's",
                                                        "&amp;",
                                                        "\xE4\xF6\xFC"};
        // The root tag stays open here: attributes are appended next, and the tail picked after
        // them closes it or deliberately does not.
        std::string document =
            Pick({"<AffiliateParameterOverrider", "<affiliateparameteroverrider", "<Other"});
        // Names are drawn independently, so the same attribute can appear twice in one document.
        for (int i = Number(0, 6); i > 0; --i) {
            const std::string value = Pick(values);
            // A value such as a"b is wrapped in single quotes and it's in double ones. No value in
            // the list holds both kinds, so the quoting itself never ends a value early.
            const char quote = value.find('"') == std::string::npos ? '"' : '\'';
            document += " " + Pick(names) + "=" + quote + value + quote;
        }
        document +=
            Pick({" />", "/>", "><Child/></AffiliateParameterOverrider>", "", " s_x='", "/><!-- -->"});
        // About one document in ten loses a single byte. The check for an empty text keeps the
        // upper bound from becoming -1, below the lower one.
        if (Number(0, 9) == 0 && !document.empty())
            document.erase(static_cast<std::size_t>(Number(0, static_cast<int>(document.size()) - 1)), 1);
        // Of four equally likely cases, one encrypts with the product's key, one with a wrong key,
        // and two return plain text. The "enc10" prefix itself is not encrypted.
        switch (Number(0, 3)) {
        case 0:
            return "enc10" + Cipher.Encrypt(document, std::string(ProductSettings::AffiliateKey()));
        case 1:
            return "enc10" + Cipher.Encrypt(document, "wrong key");
        default:
            return document;
        }
    }

private:
    int Number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); }
    std::string Pick(const std::vector<std::string>& choices)
    {
        return choices[static_cast<std::size_t>(Number(0, static_cast<int>(choices.size()) - 1))];
    }

    // One generator serves all the draws, so an added draw or list entry changes the documents
    // that follow, even with the same seed.
    std::mt19937 Random;
    TGlobalBlowFish Cipher;
};

TEST(FailedLoadPropertyTest, AFailedLoadLeavesAllFiveValuesAsBefore)
{
    TTemporaryDirectory program;
    TAffiliateParameterOverrider object(program.Path);
    RandomDocuments documents(20240611);
    int failures = 0;
    int successes = 0;
    for (int i = 0; i < 1500; ++i) {
        const std::string document = documents.Next();
        program.Write("affiliate", document);
        // Taken anew in each round, because an earlier successful load may have changed the
        // values.
        const auto before = DeclaredValues(object);
        if (object.LoadAffiliateFile(program.Path)) {
            ++successes;
        } else {
            ++failures;
            ASSERT_EQ(DeclaredValues(object), before) << document;
        }
    }
    // Both outcomes must be well represented for the property to mean something.
    EXPECT_GT(failures, 300);
    EXPECT_GT(successes, 100);
}

} // namespace

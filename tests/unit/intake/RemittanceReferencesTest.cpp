// Remittance texts as customers type them, and the references each names. RF401001 and
// RF401001168 are both valid: the one begins the other.
#include "RemittanceReferences.h"
#include "CreditorReference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TCase {
    std::string Text;
    std::vector<std::string> References;
};

TEST(RemittanceReferences, NamesWholeReferencesWhoseCheckDigitsHold)
{
    using V = std::vector<std::string>;
    const TCase cases[] = {
        {"RF401001", V{"RF401001"}},
        {"RF40 1001", V{"RF401001"}},
        {"rf40 1001", V{"RF401001"}},
        {"Rf401001", V{"RF401001"}},
        {"RF40  1001", V{"RF401001"}},
        {"RF40\t1001", V{"RF401001"}},
        {"RF401001 Belmoth Carol Smith", V{"RF401001"}},
        {"RF401001 Anna", V{"RF401001"}},
        {"RF401001, Carol", V{"RF401001"}},
        {"Ref: RF401001.", V{"RF401001"}},
        {"(RF401001)", V{"RF401001"}},
        {"RF40 1001 168 Carol", V{"RF401001168"}},
        {"RF401001168 Carol", V{"RF401001168"}},
        {"rf40 1001 168", V{"RF401001168"}},
        {"RF401001 Hans M\xc3\xbcller, 3 licences", V{"RF401001"}},
        {"RF401001 35.00 EUR", V{"RF401001"}},
        {"rf40 1001, 35.00 EUR", V{"RF401001"}},
        {"RF401001 2024-05-21", V{"RF401001"}},
        {"RF401001 RF762002", V{"RF401001", "RF762002"}},
        {"RF40 1001 RF76 2002", V{"RF401001", "RF762002"}},
        {"RF401001/RF762002", V{"RF401001", "RF762002"}},
        {"RF401001 and RF401001 again", V{"RF401001"}},
        {"Belmoth RF76 2002 J\xc3\xbcrgen Wei\xc3\x9f", V{"RF762002"}},
        // Punctuation ends a group as a blank does: the whole reference typed is the candidate,
        // never a shorter one that begins it.
        {"RF40 1001 168-Carol", V{"RF401001168"}},
        {"RF40 1001 168.", V{"RF401001168"}},
        {"RF40 1001 168,RF40 1001", V{"RF401001168", "RF401001"}},
        {"RF83 5390 0754 7034 1234,RF50 9876 5432 1098 7654 321",
         V{"RF835390075470341234", "RF509876543210987654321"}},
        // Wrong check digits, a reference cut short, no reference at all.
        {"RF411001", V{}},
        {"RF40 100", V{}},
        {"RF40 1001 1688", V{}},
        {"RF4010 01168", V{}},
        // A number right after the reference is taken for its last group, and the whole fails.
        {"RF401001 2 licences", V{}},
        {"RF40", V{}},
        {"Rechnung 4711, M\xc3\xbcller", V{}},
        {"", V{}},
        // Letters or digits before "RF" belong to another word.
        {"XRF401001", V{}},
        {"2RF401001", V{}},
        {"RF401001RF762002", V{}},
        // Longer than a reference can be.
        {"RF401001168000000000000000000", V{}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ReferencesNamedIn(c.Text), c.References);
    }
}

TEST(RemittanceReferences, TheCanonicalFormHasCapitalsAndNoBlanks)
{
    EXPECT_EQ(CanonicalReference("rf40 1001"), "RF401001");
    EXPECT_EQ(CanonicalReference("RF401001"), "RF401001");
    EXPECT_EQ(CanonicalReference(""), "");
}

} // namespace

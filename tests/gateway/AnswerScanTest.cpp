/*
 * Feeds SOAP answers to an incremental XML scanner and checks whether it saw too many levels and
 * which element it took as the answer, by namespace and local name. Most documents go through one
 * parameterised test that cuts the same bytes in different ways, because the scanner carries its
 * state from block to block and a cut must not show in the result. Two further tests cover an
 * oversized start tag and the reuse of a scanner after reset().
 */
#include "gateway/AnswerScan.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kService = "http://www.quillmoor.com/onlineCommunication/binding";

// The defaults stand for a scan that stayed within the limit and found no answer element, so
// Scanned {} is the expected value for that outcome.
struct Scanned
{
    bool exceeded = false;
    QByteArray uri;
    QByteArray name;
    bool operator==(const Scanned&) const = default;
};

// Stops at the first block that feed() refuses, yet still reads the answer element, since one
// found before the limit was passed stays available.
Scanned scan(const QList<QByteArray>& blocks, int limit = 32)
{
    AnswerScan scanner(limit);
    scanner.reset();
    for (const QByteArray& block : blocks) {
        if (!scanner.feed(block.constData(), std::size_t(block.size())))
            break;
    }
    const AnswerScan::Element answer = scanner.answerElement();
    return { scanner.exceeded(), answer.namespaceUri, answer.localName };
}

struct ScanCase
{
    const char* label;
    QByteArray xml;
    Scanned expected;
};

class AnswerScanSplits : public ::testing::TestWithParam<ScanCase>
{
};

// Whole, a byte at a time, and cut in two at every place: always the same.
TEST_P(AnswerScanSplits, GiveTheSameResultWherever)
{
    const ScanCase& c = GetParam();
    EXPECT_EQ(scan({ c.xml }), c.expected);
    QList<QByteArray> bytes;
    for (const char ch : c.xml)
        bytes.append(QByteArray(1, ch));
    EXPECT_EQ(scan(bytes), c.expected);
    // The range leaves out 0 and the full size, so neither part is empty. ASSERT ends the loop at
    // the first bad cut instead of reporting hundreds.
    for (qsizetype cut = 1; cut < c.xml.size(); ++cut)
        ASSERT_EQ(scan({ c.xml.left(cut), c.xml.mid(cut) }), c.expected) << "cut at " << cut;
}

// By default the envelope binds ns3 to the service namespace. Cases that pass {} must bind their
// prefix, or a default namespace, themselves.
QByteArray envelope(const QByteArray& body, const QByteArray& envelopeAttributes = " xmlns:ns3=\"" + kService + "\"")
{
    return "<?xml version=\"1.0\"?>\n<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""
        + envelopeAttributes + ">" + body + "</SOAP-ENV:Envelope>";
}

// All start tags come before all end tags, so deep(2) is two nested elements, not two siblings.
QByteArray deep(int levels)
{
    return QByteArray("<x>").repeated(levels) + QByteArray("</x>").repeated(levels);
}

// Envelope, body and answer take three levels, so deep(29) reaches exactly the limit of 32 and
// deep(30) passes it. The answer is still named in the second case because its start tag comes
// before the excess. References in a namespace URI are decoded, so "&amp;" and "&#50;" become "&"
// and "2". A "<" inside a comment, an attribute value, CDATA or a processing instruction opens no
// level.
const ScanCase kCases[] = {
    { "Plain", envelope("<SOAP-ENV:Body><ns3:aResponse><v>1</v></ns3:aResponse></SOAP-ENV:Body>"),
        { false, kService, "aResponse" } },
    { "HeaderFirst",
        envelope("<SOAP-ENV:Header><h:x xmlns:h=\"urn:h\"><y/></h:x></SOAP-ENV:Header>"
                 "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"e\"><ns3:aResponse/></SOAP-ENV:Body>"),
        { false, kService, "aResponse" } },
    { "PrefixOfItsOwn", envelope("<SOAP-ENV:Body><q:aResponse\n\txmlns:q='" + kService + "'/></SOAP-ENV:Body>", {}),
        { false, kService, "aResponse" } },
    { "DefaultOnTheBody", envelope("<SOAP-ENV:Body xmlns=\"" + kService + "\"><aResponse/></SOAP-ENV:Body>", {}),
        { false, kService, "aResponse" } },
    { "EntityInTheUri", envelope("<SOAP-ENV:Body><ns3:a xmlns:ns3=\"http://x/?a=1&amp;b=&#50;\"/></SOAP-ENV:Body>", {}),
        { false, "http://x/?a=1&b=2", "a" } },
    { "InnerRedeclarationWins", envelope("<SOAP-ENV:Body xmlns:ns3=\"urn:body\"><ns3:aResponse/></SOAP-ENV:Body>"),
        { false, "urn:body", "aResponse" } },
    { "OnlyTheFirstChildOfTheBody", envelope("<SOAP-ENV:Body><ns3:first/><ns3:second/></SOAP-ENV:Body>"),
        { false, kService, "first" } },
    { "UnboundPrefix", envelope("<SOAP-ENV:Body><zz:aResponse/></SOAP-ENV:Body>"), { false, {}, {} } },
    { "NoBody", envelope("<SOAP-ENV:Header><ns3:aResponse/></SOAP-ENV:Header>"), { false, {}, {} } },
    { "MarkupThatLooksLikeTags",
        envelope("<!-- <a><b><c> --><SOAP-ENV:Body><ns3:aResponse a='<' b=\"/>\"><![CDATA[<<<</x>]]><?pi <y>?>"
                 "<v/></ns3:aResponse></SOAP-ENV:Body>"),
        { false, kService, "aResponse" } },
    { "ThirtyTwoLevels", envelope("<SOAP-ENV:Body><ns3:aResponse>" + deep(29) + "</ns3:aResponse></SOAP-ENV:Body>"),
        { false, kService, "aResponse" } },
    { "ThirtyThreeLevels", envelope("<SOAP-ENV:Body><ns3:aResponse>" + deep(30) + "</ns3:aResponse></SOAP-ENV:Body>"),
        { true, kService, "aResponse" } },
    { "SelfClosedElementsDoNotNest",
        envelope("<SOAP-ENV:Body><ns3:aResponse>" + QByteArray("<e a=\"1\"/>").repeated(100)
            + "</ns3:aResponse></SOAP-ENV:Body>"),
        { false, kService, "aResponse" } },
};

// The labels become test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Documents, AnswerScanSplits, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.label); });

TEST(AnswerScan, AStartTagNearTheRootBeyondTheBoundNamesNoAnswer)
{
    // The attribute value alone is as long as the bound, so the tag's name and quotes push the
    // whole tag past it. The result must equal the empty one, which means this does not count as
    // too much nesting.
    const QByteArray huge = " a=\"" + QByteArray(AnswerScan::kMaxTagBytes, 'x') + "\"";
    EXPECT_EQ(scan({ envelope("<SOAP-ENV:Body><ns3:aResponse" + huge + "/></SOAP-ENV:Body>") }), Scanned {});
}

TEST(AnswerScan, ResetStartsAFreshAnswer)
{
    AnswerScan scanner(32);
    // The body and answer are left unclosed on purpose of the scan, which passes 32 levels at the
    // thirtieth "<x>", before any end tag matters.
    const QByteArray first = envelope("<SOAP-ENV:Body><ns3:aResponse>" + deep(40));
    scanner.feed(first.constData(), std::size_t(first.size()));
    EXPECT_TRUE(scanner.exceeded());
    // Without the reset, the exceeded state and the name of the first answer would still be there
    // for the second document.
    scanner.reset();
    const QByteArray second = envelope("<SOAP-ENV:Body><ns3:bResponse/></SOAP-ENV:Body>");
    EXPECT_TRUE(scanner.feed(second.constData(), std::size_t(second.size())));
    EXPECT_EQ(scanner.answerElement().localName, "bResponse");
}

} // namespace

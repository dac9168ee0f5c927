// The interface's wireText against gSOAP's own char* strings: the same XML
// must come out, and the same text (or the same failure) must be read back,
// however the bytes arrive.
#include "soapH.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>

extern SOAP_NMAC struct Namespace namespaces[];

namespace {

enum class Serializer { Ours, Gsoaps };

struct Source
{
    QByteArray data;
    qsizetype at = 0;
    std::size_t step = 1;
};

std::size_t readSource(struct soap* soap, char* buffer, std::size_t length)
{
    auto* source = static_cast<Source*>(soap->user);
    const std::size_t left = std::size_t(source->data.size() - source->at);
    const std::size_t n = std::min({ length, source->step, left });
    std::memcpy(buffer, source->data.constData() + source->at, n);
    source->at += qsizetype(n);
    return n;
}

struct Read
{
    bool ok = false;
    QByteArray text; // "(null)" for a null pointer
    bool operator==(const Read&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Read& read)
{
    return out << (read.ok ? "ok " : "failed ") << '"' << read.text.toStdString() << '"';
}

// The first element of xml read as a text, the way the client reads answers.
Read readWith(Serializer serializer, const QByteArray& xml, std::size_t step)
{
    struct soap* soap = soap_new1(SOAP_ENC_XML | SOAP_C_UTFSTRING);
    soap_set_namespaces(soap, namespaces);
    Source source { xml, 0, step };
    soap->user = &source;
    soap->frecv = &readSource;
    Read read;
    char* value = nullptr;
    if (soap_begin_recv(soap) == SOAP_OK) {
        char** got = serializer == Serializer::Ours ? soap_in_wireText(soap, "t", &value, "")
                                                    : soap_in_string(soap, "t", &value, "xsd:string");
        read.ok = got != nullptr && soap->error == SOAP_OK;
        read.text = value ? QByteArray(value) : QByteArray("(null)");
        soap_end_recv(soap);
    }
    soap_destroy(soap);
    soap_end(soap);
    soap_free(soap);
    return read;
}

QByteArray writeWith(Serializer serializer, const QByteArray& text)
{
    struct soap* soap = soap_new1(SOAP_XML_TREE);
    soap_set_namespaces(soap, namespaces);
    std::ostringstream out;
    soap->os = &out;
    QByteArray copy = text;
    char* value = copy.data();
    if (soap_begin_send(soap) == SOAP_OK) {
        if (serializer == Serializer::Ours)
            soap_out_wireText(soap, "t", -1, &value, "");
        else
            soap_out_string(soap, "t", -1, &value, "");
        soap_end_send(soap);
    }
    soap_destroy(soap);
    soap_end(soap);
    soap_free(soap);
    return QByteArray::fromStdString(out.str());
}

QList<QByteArray> texts()
{
    QList<QByteArray> list = {
        "",
        "+447910000000:R1,+447910000001:FAIL",
        "tabs\tand\nline\r\nends",
        "a&amp;b&lt;c&gt;d&quot;e&apos;f &#164; &#x20AC; &#65;&#x42; &unknown; & alone",
        "\xc3\x9cn\xc3\xaf"
        "c\xc3\xb6"
        "d\xc3\xa9 \xc5\x9b \xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x98\x80 \xe2\x82\xac",
        "bad \xff\xfe UTF-8 \xc3",
        "x<![CDATA[<b>&amp;</b>]]>y",
        "a<!-- <c> -->b<?pi x?>c",
        "a<b>nested</b>c",
        "a<b/>c",
        "ends with a reference &amp;",
        QByteArray(70000, 'r') + "&amp;" + QByteArray(70000, 's'),
        QByteArray(65536 - 3, 'q'),
        "gt > and quotes \" ' and /slashes/",
        "nul &#0; after",
    };
    QRandomGenerator random(7);
    const char pieces[][8] = { "a", " ", "<", "&amp;", "\xc3\xa9", "\t", ">", "\"", "]]>", "/", "\r" };
    for (int i = 0; i < 40; ++i) {
        QByteArray text;
        for (int j = 0; j < 60; ++j)
            text += pieces[random.bounded(int(std::size(pieces)))];
        list.append(text.replace("<", "&lt;")); // random markup would not be XML
    }
    return list;
}

TEST(SoapText, ReadsWhatGsoapReadsHoweverTheBytesArrive)
{
    const Read known { true, "a&b<\xe2\x82\xac" };
    ASSERT_EQ(readWith(Serializer::Ours, "<t>a&amp;b&lt;&#x20AC;</t>", 1), known);
    ASSERT_EQ(readWith(Serializer::Gsoaps, "<t>a&amp;b&lt;&#x20AC;</t>", 1), known);
    for (const QByteArray& text : texts()) {
        for (const QByteArray& xml : { "<t>" + text + "</t>", "<t xmlns:x=\"urn:x\" x:y=\"1\">" + text + "</t>" }) {
            for (const std::size_t step :
                { std::size_t(1), std::size_t(3), std::size_t(7), std::size_t(4096), std::size_t(1) << 20 }) {
                const Read expected = readWith(Serializer::Gsoaps, xml, step);
                ASSERT_EQ(readWith(Serializer::Ours, xml, step), expected)
                    << "step " << step << ": " << xml.left(200).toStdString();
            }
        }
    }
    for (const QByteArray& xml :
        { QByteArray("<t/>"), QByteArray("<t></t>"), QByteArray("<u>x</u>"), QByteArray("<t>unterminated"),
            QByteArray("<t xsi:nil=\"true\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"/>") })
        EXPECT_EQ(readWith(Serializer::Ours, xml, 5), readWith(Serializer::Gsoaps, xml, 5)) << xml.toStdString();
}

TEST(SoapText, WritesWhatGsoapWrites)
{
    ASSERT_TRUE(writeWith(Serializer::Ours, "a&b<c\xa4").contains(">a&amp;b&lt;c\xc2\xa4</t>"))
        << writeWith(Serializer::Ours, "a&b<c\xa4").toStdString();
    for (int byte = 1; byte < 256; ++byte) {
        const QByteArray text = "a" + QByteArray(1, char(byte)) + "b";
        ASSERT_EQ(writeWith(Serializer::Ours, text), writeWith(Serializer::Gsoaps, text)) << "byte " << byte;
    }
    for (const QByteArray& text : texts())
        ASSERT_EQ(writeWith(Serializer::Ours, text), writeWith(Serializer::Gsoaps, text))
            << text.left(200).toStdString();
}

} // namespace

// The serializers of the interface's wireText: the XML of gSOAP's own char*
// strings, byte for byte, with runs of plain characters taken in one step.
// gSOAP reads a text through three calls per character; an answer holding
// the receipts of a thousand numbers spent most of its time there.
#include "soapH.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Eight bytes at a time: whether a word holds a byte below n (n up to
// 0x80), or a byte equal to c. Exact for "any", which is all that is asked.
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

constexpr std::uint64_t anyBelow(std::uint64_t word, unsigned char n)
{
    return (word - kOnes * n) & ~word & kHighBits;
}

constexpr std::uint64_t anyEqual(std::uint64_t word, unsigned char c)
{
    return anyBelow(word ^ (kOnes * c), 1);
}

// Characters that gSOAP's string reader copies as they are, whatever the
// state: no markup, no reference, no byte of a multibyte character, no NUL.
struct PlainIn
{
    static bool special(unsigned char byte) { return byte == 0 || byte >= 0x80 || byte == '<' || byte == '&'; }
    static bool anySpecial(std::uint64_t word)
    {
        return (word & kHighBits) | anyBelow(word, 1) | anyEqual(word, '<') | anyEqual(word, '&');
    }
};

// Characters that gSOAP's string writer sends as they are (its other
// characters become references or UTF-8). A tab or a line feed only sends
// its word down the slow path.
struct PlainOut
{
    static bool special(unsigned char byte)
    {
        return (byte < 0x20 && byte != '\t' && byte != '\n') || byte >= 0x7F || byte == '&' || byte == '<'
            || byte == '>';
    }
    static bool anySpecial(std::uint64_t word)
    {
        return (word & kHighBits) | anyBelow(word, 0x20) | anyEqual(word, 0x7F) | anyEqual(word, '&')
            | anyEqual(word, '<') | anyEqual(word, '>');
    }
};

// The length of the run of plain characters at the start of [text, end).
template<typename Plain> std::size_t plainRun(const char* text, const char* end)
{
    const char* at = text;
    std::uint64_t word = 0;
    while (end - at >= std::ptrdiff_t(sizeof word)) {
        std::memcpy(&word, at, sizeof word);
        if (Plain::anySpecial(word))
            break;
        at += sizeof word;
    }
    while (at < end && !Plain::special(static_cast<unsigned char>(*at)))
        ++at;
    return std::size_t(at - text);
}

// The element's text as soap_string_in(soap, 1, 0, -1, NULL) reads it.
char* readText(struct soap* soap)
{
    if (soap->ahead || soap->cdata || soap->maxlength > 0)
        return soap_string_in(soap, 1, 0, -1, nullptr);
    std::string plain;
    for (;;) {
        const char* start = soap->buf + soap->bufidx;
        const char* end = soap->buf + soap->buflen;
        const char* at = start + plainRun<PlainIn>(start, end);
        plain.append(start, at);
        soap->bufidx += std::size_t(at - start);
        // Stopped before a character gSOAP must see, or at the end of the answer.
        if (at < end || soap_recv(soap))
            break;
    }
    char* rest = soap_string_in(soap, 1, 0, -1, nullptr);
    if (!rest || plain.empty())
        return rest;
    const std::size_t restLength = std::strlen(rest);
    auto* text = static_cast<char*>(soap_malloc(soap, plain.size() + restLength + 1));
    if (!text)
        return nullptr;
    std::memcpy(text, plain.data(), plain.size());
    std::memcpy(text + plain.size(), rest, restLength + 1);
    return text;
}

// soap_string_out(soap, s, 0).
int writeText(struct soap* soap, const char* s)
{
    // The terminating NUL is special, so the run ends there at the latest.
    const char* at = s + plainRun<PlainOut>(s, s + std::strlen(s) + 1);
    if (at > s && soap_send_raw(soap, s, std::size_t(at - s)))
        return soap->error;
    return *at ? soap_string_out(soap, at, 0) : SOAP_OK;
}

} // namespace

void soap_default_wireText(struct soap*, char** a)
{
    *a = nullptr;
}

void soap_serialize_wireText(struct soap* soap, char* const* a)
{
    (void)soap_reference(soap, *a, SOAP_TYPE_string);
}

const char* soap_wireText2s(struct soap*, char* a)
{
    return a;
}

int soap_s2wireText(struct soap* soap, const char* s, char** a)
{
    return soap_s2char(soap, s, a, 1, 0, -1, nullptr);
}

// soap_outstring with the string type.
int soap_out_wireText(struct soap* soap, const char* tag, int id, char* const* a, const char* type)
{
    id = soap_element_id(soap, tag, id, *a, nullptr, 0, type, SOAP_TYPE_string, nullptr);
    if (id < 0)
        return soap->error;
    if (!**a) {
        if (soap->mode & SOAP_C_NILSTRING)
            return soap_element_null(soap, tag, id, type);
        return soap_element_empty(soap, tag, id, type);
    }
    if (soap_element_begin_out(soap, tag, id, type) || writeText(soap, *a) || soap_element_end_out(soap, tag))
        return soap->error;
    return SOAP_OK;
}

// soap_instring with the string type, so that a text sent once and
// referenced (href) resolves as gSOAP's strings do.
char** soap_in_wireText(struct soap* soap, const char* tag, char** a, const char*)
{
    if (soap_element_begin_in(soap, tag, 1, nullptr)) {
        if (!tag || *tag != '-' || soap->error != SOAP_NO_TAG)
            return nullptr;
        soap->error = SOAP_OK;
    }
    if (!a) {
        a = static_cast<char**>(soap_malloc(soap, sizeof(char*)));
        if (!a)
            return nullptr;
    }
    if (soap->null) {
        *a = nullptr;
    } else if (soap->body) {
        *a = readText(soap);
        if (!*a
            || !soap_id_enter(soap, soap->id, *a, SOAP_TYPE_string, sizeof(char*), nullptr, nullptr, nullptr, nullptr))
            return nullptr;
        if (!**a && tag && *tag == '-') {
            soap->error = SOAP_NO_TAG;
            return nullptr;
        }
    } else if (tag && *tag == '-') {
        soap->error = SOAP_NO_TAG;
        return nullptr;
    } else if (*soap->href != '#') {
        *a = soap_strdup(soap, "");
        if (!*a)
            return nullptr;
    }
    if (*soap->href == '#')
        a = static_cast<char**>(soap_id_lookup(
            soap, soap->href, reinterpret_cast<void**>(a), SOAP_TYPE_string, sizeof(char**), 0, nullptr));
    if (soap->body && soap_element_end_in(soap, tag))
        return nullptr;
    return a;
}

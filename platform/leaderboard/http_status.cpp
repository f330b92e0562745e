/*
 * Builds the text that a failed request leaves in the log. A status code is looked up in a table
 * of CamelCase names, the name is split into words on the way out, and the body is appended after
 * logSafe has shortened it and spelled out its control bytes. Nothing is kept between calls, so
 * the functions can be used in any order.
 */
#include "platform/leaderboard/http_status.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace iw {

namespace {

// splitCamelCase supplies the spaces, so the capitals of an entry decide how it reads. A code
// without an entry, such as 306 or 0, comes out as "Unknown".
constexpr std::pair<long, const char*> kStatusNames[] = {
    {100, "Continue"},
    {101, "SwitchingProtocols"},
    {102, "Processing"},
    {103, "EarlyHints"},
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {203, "NonAuthoritativeInformation"},
    {204, "NoContent"},
    {205, "ResetContent"},
    {206, "PartialContent"},
    {207, "MultiStatus"},
    {208, "AlreadyReported"},
    {226, "IMUsed"},
    {300, "MultipleChoices"},
    {301, "MovedPermanently"},
    {302, "Found"},
    {303, "SeeOther"},
    {304, "NotModified"},
    {305, "UseProxy"},
    {307, "TemporaryRedirect"},
    {308, "PermanentRedirect"},
    {400, "BadRequest"},
    {401, "Unauthorized"},
    {402, "PaymentRequired"},
    {403, "Forbidden"},
    {404, "NotFound"},
    {405, "MethodNotAllowed"},
    {406, "NotAcceptable"},
    {407, "ProxyAuthenticationRequired"},
    {408, "RequestTimeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "LengthRequired"},
    {412, "PreconditionFailed"},
    {413, "ContentTooLarge"},
    {414, "URITooLong"},
    {415, "UnsupportedMediaType"},
    {416, "RangeNotSatisfiable"},
    {417, "ExpectationFailed"},
    {421, "MisdirectedRequest"},
    {422, "UnprocessableContent"},
    {423, "Locked"},
    {424, "FailedDependency"},
    {425, "TooEarly"},
    {426, "UpgradeRequired"},
    {428, "PreconditionRequired"},
    {429, "TooManyRequests"},
    {431, "RequestHeaderFieldsTooLarge"},
    {451, "UnavailableForLegalReasons"},
    {500, "InternalServerError"},
    {501, "NotImplemented"},
    {502, "BadGateway"},
    {503, "ServiceUnavailable"},
    {504, "GatewayTimeout"},
    {505, "HTTPVersionNotSupported"},
    {506, "VariantAlsoNegotiates"},
    {507, "InsufficientStorage"},
    {508, "LoopDetected"},
    {510, "NotExtended"},
    {511, "NetworkAuthenticationRequired"},
};

// The cast matters where char is signed: a byte from 0x80 up would reach std::isupper as a
// negative value, which is undefined behaviour.
bool upper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool lower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string splitCamelCase(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const bool startsWord =
            i > 0 && upper(name[i]) &&
            (lower(name[i - 1]) || (upper(name[i - 1]) && i + 1 < name.size() && lower(name[i + 1])));
        if (startsWord) out += ' ';
        out += name[i];
    }
    return out;
}

std::string httpStatusWords(long status) {
    for (const auto& [code, name] : kStatusNames)
        if (code == status) return splitCamelCase(name);
    return "Unknown";
}

std::string httpFailureLine(long status, const std::string& body) {
    std::string line = httpStatusWords(status);
    if (!body.empty()) line += ": " + logSafe(body, kMaxLoggedBodyBytes);
    return line;
}

std::string logSafe(const std::string& text, std::size_t maxBytes) {
    // Counts bytes of the input, not of the result: an escape takes four characters for one byte,
    // and the note about the rest comes on top. If a two-byte character sits at bytes 199 and 200
    // and the limit is 200, the loop below steps back to 199 and drops it whole.
    std::size_t keep = std::min(text.size(), maxBytes);
    // Cut on a character boundary: never half a UTF-8 sequence.
    while (keep < text.size() && keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < keep; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes from 0x80 up are copied unchanged, which keeps UTF-8 text readable.
        if (c < 0x20 || c == 0x7F) {
            // Escape codes and line breaks from a peer stay visible as text, not as actions.
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        } else {
            out += char(c);
        }
    }
    if (keep < text.size()) out += " ... (" + std::to_string(text.size() - keep) + " more bytes)";
    return out;
}

}  // namespace iw

/*
 * Extracts local file paths from a URI list and converts between raw bytes and percent escapes.
 * LocalPaths cuts the list into trimmed lines, has FilePart strip scheme and host, decodes the
 * rest with PercentDecoded and then checks the result. The functions share no state.
 */
#include "UriList.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path of one file URI, still escaped; none for any other URI.
std::optional<std::string_view> FilePart(std::string_view uri) {
    constexpr std::string_view scheme = "file:";
    if (uri.size() < scheme.size()) return std::nullopt;
    // Setting bit 0x20 lowers a letter: 'F' (0x46) becomes 'f' (0x66), while ':' (0x3A) has the
    // bit already.
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (char(uri[i] | 0x20) != scheme[i]) return std::nullopt; // the scheme in any case
    std::string_view rest = uri.substr(scheme.size());
    if (rest.substr(0, 2) != "//") return rest; // "file:/path"
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return std::nullopt;
    return rest.substr(slash);
}

} // namespace

namespace urilist {

std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            result.push_back(text[i]);
            continue;
        }
        // Two characters must follow the sign. In "a%2" the sign is at 1, and 1 + 2 reaches the
        // size 3, so the text is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        result.push_back(char(high * 16 + low));
        i += 2;
    }
    return result;
}

std::string PercentEncoded(std::string_view text, std::string_view keep) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string result;
    for (char c : text) {
        // Unsigned, so that the shift gives an index from 0 to 15: byte 0xE9 becomes "%E9".
        const unsigned char byte = static_cast<unsigned char>(c);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' ||
                           keep.find(c) != std::string_view::npos;
        if (plain) {
            result.push_back(c);
        } else {
            result.push_back('%');
            result.push_back(digits[byte >> 4]);
            result.push_back(digits[byte & 15]);
        }
    }
    return result;
}

std::vector<std::string> LocalPaths(std::string_view list) {
    std::vector<std::string> paths;
    while (!list.empty()) {
        std::size_t end = list.find('\n');
        std::string_view line = list.substr(0, end);
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.empty() || line.front() == '#') continue;
        const auto escaped = FilePart(line);
        if (!escaped) continue;
        auto path = PercentDecoded(*escaped);
        // Checked after decoding, because "%00" only then turns into a zero byte.
        if (!path || path->empty() || path->front() != '/' || path->find('\0') != std::string::npos) continue;
        paths.push_back(std::move(*path));
    }
    return paths;
}

} // namespace urilist

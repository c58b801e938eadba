#pragma once
// The file lists other programs drag (the text/uri-list type: one URI a
// line, lines ending in CR LF, '#' starting a comment) and the percent
// escapes they are written with.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace urilist {

// The local paths of the list's file URIs ("file:///a%20b", or with the
// host "localhost"), escapes decoded, in list order. Other schemes, other
// hosts, blank lines and comments are passed over; so is a URI with a bad
// escape, a path that is not absolute or one holding a zero byte.
std::vector<std::string> LocalPaths(std::string_view list);

// `text` with every "%XX" replaced by its byte; none when an escape is
// not two hex digits.
std::optional<std::string> PercentDecoded(std::string_view text);
// `text` with every byte outside letters, digits, '-', '.', '_', '~' and
// the bytes of `keep` written as "%XX".
std::string PercentEncoded(std::string_view text, std::string_view keep = {});

} // namespace urilist

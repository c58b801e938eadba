// File lists other programs drag (text/uri-list): every path read back is
// absolute and free of zero bytes, and escaping it again and reading that
// gives it back.

#include "UriList.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view list(reinterpret_cast<const char*>(data), size);
    for (const std::string& path : urilist::LocalPaths(list)) {
        if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) std::abort();
        const auto again = urilist::LocalPaths("file://" + urilist::PercentEncoded(path, "/"));
        if (again.size() != 1 || again.front() != path) std::abort();
    }
    return 0;
}

#pragma once
// How the programs that screen tests drive report what they see: one line
// on standard output per event, flushed at once, with the bytes that would
// break a line (tabs, line ends, backslashes) written as escapes.

#include <cstdio>
#include <string>

namespace reportlines {

inline std::string Escaped(const std::string& bytes) {
    std::string out;
    for (char c : bytes) {
        if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else
            out.push_back(c);
    }
    return out;
}

inline void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace reportlines

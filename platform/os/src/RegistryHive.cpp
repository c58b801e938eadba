/*
 * Holds a registry hive as a tree of keys and converts it to and from its text form. Reading goes
 * line by line through THiveReader, which makes keys with Create and fills them with SetValues;
 * writing walks the tree with WriteKey, parents before children. Names are matched with SameName
 * or by their FoldName form, while the stored name keeps its first spelling. Find, Create and
 * FindValue hand out pointers or references into vectors, which hold only until those vectors
 * change.
 */
#include "RegistryHive.h"

#include "CaseFold.h"
#include "rtl/Encoding.h"

#include <algorithm>
#include <unordered_map>

namespace os::detail {

namespace {

TRegKeyNode* FindChild(std::vector<TRegKeyNode>& keys, const String& name) {
    for (auto& key : keys)
        if (SameName(key.Name, name)) return &key;
    return nullptr;
}

// Escapes the characters that would end the text or the line. Working on single UTF-8 bytes is
// enough, because the bytes of a multi-byte character never equal an ASCII one.
void AppendQuoted(std::string& out, const String& text) {
    out += '"';
    for (char c : Utf8(text)) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    out += '"';
}

// The root gets a section only if it has values. Its header is then "[]", which the reader splits
// into an empty path, and Create returns the root for that.
void WriteKey(std::string& out, const TRegKeyNode& key, const std::string& path) {
    if (!path.empty() || !key.Values.empty()) {
        out += '[' + path + "]\n";
        for (const auto& value : key.Values) {
            if (value.Name.empty())
                out += '@';
            else
                AppendQuoted(out, value.Name);
            out += '=';
            if (value.Type == rdInteger) {
                static const char digits[] = "0123456789abcdef";
                // The unsigned form makes the shifts well defined for negative numbers: -1 becomes
                // ffffffff and 10 becomes 0000000a, highest digit first.
                auto bits = static_cast<std::uint32_t>(value.Number);
                out += "dword:";
                for (int shift = 28; shift >= 0; shift -= 4)
                    out += digits[(bits >> shift) & 0xF];
            } else {
                AppendQuoted(out, value.Text);
            }
            out += '\n';
        }
    }
    for (const auto& sub : key.SubKeys)
        WriteKey(out, sub, path.empty() ? Utf8(sub.Name) : path + '\\' + Utf8(sub.Name));
}

// Reads one text once, as the line count is never reset. The text and the file name are only
// referred to and must outlive the reader.
class THiveReader {
public:
    THiveReader(std::string_view text, const String& fileName) : FText(text), FFileName(fileName) {}

    TRegKeyNode Read() {
        TRegKeyNode root;
        TRegKeyNode* current = &root;
        // The values of a section go into its key together: one by one,
        // each would be looked for among all those before it.
        std::vector<TRegValueData> values;
        // `<=` lets a text without a final line break end normally; after a final break it yields
        // one more, empty line.
        std::size_t start = 0;
        // Lines end in "\r\n", "\n" or a "\r" alone, as in the settings files.
        while (start <= FText.size()) {
            std::size_t end = FText.find_first_of("\r\n", start);
            if (end == std::string_view::npos) end = FText.size();
            std::string_view line = FText.substr(start, end - start);
            ++FLine;
            // Steps over the "\n" of a "\r\n" pair, which would otherwise count as a line of its
            // own and spoil the line numbers in errors.
            if (end + 1 < FText.size() && FText[end] == '\r' && FText[end + 1] == '\n') ++end;
            if (line.empty() || line.front() == ';') {
                // blank line or comment
            } else if (line.front() == '[') {
                if (line.back() != ']') Fail();
                // The collected values belong to the section before this header. They must be
                // stored before Create runs, as inserting a key can move the node that `current`
                // points to. Values ahead of the first header go to the root.
                current->SetValues(std::move(values));
                values.clear();
                // A section that appears twice leads to the same key, so its values are merged and
                // the later ones win.
                current = &root.Create(SplitKeyPath(FromUtf8(line.substr(1, line.size() - 2))));
            } else {
                values.push_back(ReadValue(line));
            }
            start = end + 1;
        }
        // No header follows the last section, so its values are stored here.
        current->SetValues(std::move(values));
        return root;
    }

private:
    [[noreturn]] void Fail() const {
        throw ERegistryException(u"The registry file \"" + FFileName + u"\" is damaged at line " +
                                 FromUtf8(std::to_string(FLine)) + u".");
    }

    // Reads a quoted text starting at line[pos] (the opening quote) and
    // leaves pos after the closing quote.
    String ReadQuoted(std::string_view line, std::size_t& pos) const {
        if (pos >= line.size() || line[pos] != '"') Fail();
        // Bytes are gathered first and converted together, so that multi-byte characters stay
        // whole.
        std::string bytes;
        for (++pos; pos < line.size(); ++pos) {
            char c = line[pos];
            if (c == '"') {
                ++pos;
                return FromUtf8(bytes);
            }
            if (c == '\\') {
                if (++pos >= line.size()) Fail();
                switch (line[pos]) {
                case '\\':
                    bytes += '\\';
                    break;
                case '"':
                    bytes += '"';
                    break;
                case 'r':
                    bytes += '\r';
                    break;
                case 'n':
                    bytes += '\n';
                    break;
                default:
                    Fail();
                }
            } else {
                bytes += c;
            }
        }
        // The line ended before the closing quote.
        Fail();
    }

    // Reads "name"=data. An "@" leaves the name empty, which stands for the key's default value.
    TRegValueData ReadValue(std::string_view line) const {
        TRegValueData value;
        std::size_t pos = 0;
        if (line.front() == '@')
            pos = 1;
        else
            value.Name = ReadQuoted(line, pos);
        if (pos >= line.size() || line[pos] != '=') Fail();
        ++pos;
        std::string_view data = line.substr(pos);
        if (data.starts_with("dword:")) {
            std::string_view hex = data.substr(6);
            // Exactly eight digits fill the 32 bits, so the shifts below lose nothing.
            if (hex.size() != 8) Fail();
            std::uint32_t bits = 0;
            for (char c : hex) {
                int digit = c >= '0' && c <= '9'   ? c - '0'
                            : c >= 'a' && c <= 'f' ? c - 'a' + 10
                            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                   : -1;
                if (digit < 0) Fail();
                // Moves the earlier digits up by four bits: for 1f, 1 becomes 16 and 15 is added,
                // giving 31.
                bits = bits << 4 | static_cast<std::uint32_t>(digit);
            }
            value.Type = rdInteger;
            value.Number = static_cast<Integer>(bits);
        } else {
            value.Type = rdString;
            value.Text = ReadQuoted(line, pos);
            // Anything after the closing quote, even a blank, counts as damage.
            if (pos != line.size()) Fail();
        }
        return value;
    }

    std::string_view FText;
    const String& FFileName;
    int FLine = 0;
};

} // namespace

const TRegKeyNode* TRegKeyNode::Find(const std::vector<String>& path) const {
    // The cast only shares the search: the other Find changes nothing, and the result is const
    // again.
    return const_cast<TRegKeyNode*>(this)->Find(path);
}

// An empty path gives this key itself.
TRegKeyNode* TRegKeyNode::Find(const std::vector<String>& path) {
    TRegKeyNode* key = this;
    for (const auto& name : path)
        if (!(key = FindChild(key->SubKeys, name))) return nullptr;
    return key;
}

// Makes each missing key along the path and returns the last one. Existing keys are reused with
// their spelling unchanged.
TRegKeyNode& TRegKeyNode::Create(const std::vector<String>& path) {
    TRegKeyNode* key = this;
    for (const auto& name : path) {
        TRegKeyNode* child = FindChild(key->SubKeys, name);
        if (!child) {
            const String folded = FoldName(name);
            // Inserting before the first greater name keeps the subkeys sorted: "b" goes between
            // "A" and "C".
            auto at = std::find_if(key->SubKeys.begin(), key->SubKeys.end(),
                                   [&](const TRegKeyNode& k) { return FoldName(k.Name) > folded; });
            child = &*key->SubKeys.insert(at, TRegKeyNode{name, {}, {}});
        }
        key = child;
    }
    return *key;
}

bool TRegKeyNode::Remove(const std::vector<String>& path) {
    if (path.empty()) return false;
    // The path without its last name leads to the parent; for a single name that is this key.
    TRegKeyNode* parent = Find(std::vector<String>(path.begin(), path.end() - 1));
    if (!parent) return false;
    auto it = std::find_if(parent->SubKeys.begin(), parent->SubKeys.end(),
                           [&](const TRegKeyNode& k) { return SameName(k.Name, path.back()); });
    if (it == parent->SubKeys.end()) return false;
    parent->SubKeys.erase(it);
    return true;
}

const TRegValueData* TRegKeyNode::FindValue(const String& name) const {
    for (const auto& value : Values)
        if (SameName(value.Name, name)) return &value;
    return nullptr;
}

bool TRegKeyNode::SetValues(std::vector<TRegValueData> values) {
    // Maps folded names to positions rather than pointers, because push_back may move the values.
    std::unordered_map<String, std::size_t> at;
    at.reserve(Values.size() + values.size());
    for (std::size_t i = 0; i < Values.size(); ++i)
        at.emplace(FoldName(Values[i].Name), i);
    bool changed = false;
    for (TRegValueData& value : values) {
        // Values.size() is the position a new value is about to take. With three values stored, a
        // new name is entered as 3, and a repeat of it later in the list then finds that entry
        // instead of adding a second.
        const auto [found, added] = at.emplace(FoldName(value.Name), Values.size());
        if (added) {
            Values.push_back(std::move(value));
            changed = true;
            continue;
        }
        TRegValueData& existing = Values[found->second];
        // Compares only the field the type uses. Equal data does not count as a change, even if
        // the name is spelled differently.
        if (existing.Type == value.Type &&
            (value.Type == rdInteger ? existing.Number == value.Number : existing.Text == value.Text))
            continue;
        value.Name = existing.Name; // the name keeps the case it was created with
        existing = std::move(value);
        changed = true;
    }
    return changed;
}

void TRegKeyNode::SetValue(TRegValueData value) {
    for (auto& existing : Values) {
        if (SameName(existing.Name, value.Name)) {
            value.Name = existing.Name; // the name keeps the case it was created with
            existing = std::move(value);
            return;
        }
    }
    Values.push_back(std::move(value));
}

bool TRegKeyNode::DeleteValue(const String& name) {
    auto it = std::find_if(Values.begin(), Values.end(),
                           [&](const TRegValueData& v) { return SameName(v.Name, name); });
    if (it == Values.end()) return false;
    Values.erase(it);
    return true;
}

// Both "\A\B" and "A\\B\" give A, B. An empty path gives no parts, which means the root.
std::vector<String> SplitKeyPath(const String& path) {
    std::vector<String> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(u'\\', start);
        if (end == String::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

String JoinKeyPath(const std::vector<String>& path) {
    String joined;
    for (const auto& part : path) {
        if (!joined.empty()) joined += u'\\';
        joined += part;
    }
    return joined;
}

// The first line names the root for human readers only; the reader skips it as a comment.
std::string WriteHiveText(const TRegKeyNode& root, const String& rootName) {
    std::string out = "; " + Utf8(rootName) + "\n";
    WriteKey(out, root, "");
    return out;
}

TRegKeyNode ReadHiveText(std::string_view text, const String& fileName) {
    return THiveReader(text, fileName).Read();
}

} // namespace os::detail

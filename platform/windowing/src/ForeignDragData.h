#pragma once
// What a drag carries between this program and another one: the formats of
// a data object as the other program's types (MIME types and X atoms) and
// back. Unicode text goes as UTF-8 (UTF8_STRING, text/plain;charset=utf-8,
// text/plain, TEXT) and as Latin-1 (STRING), line breaks as they are; a
// file list comes in as text/uri-list and becomes CF_HDROP; a registered
// format travels as its bytes under a type of its own
// ("application/x-vandrel-" and the format's name, percent-escaped), so a
// second instance of the program takes what the first offers.

#include "windowing/DragDrop.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace foreigndrag {

// The types another program is offered for `data`, preferred first.
std::vector<std::string> ExportedTypes(winapi::IDataObject& data);
// The bytes of `data` in one of those types; none when it has no such data.
std::optional<std::string> ExportedBytes(winapi::IDataObject& data, const std::string& type);

// The bytes another program sends in a type (none when it sends nothing).
using TFetch = std::function<std::optional<std::string>(const std::string& type)>;
// A data object for another program's drag offering `types`: the formats
// those types stand for; each is fetched once, when first asked for.
std::shared_ptr<winapi::IDataObject> ImportedData(const std::vector<std::string>& types, TFetch fetch);

} // namespace foreigndrag

// INI files: read from disk (byte-order mark, encoding, lines), then every
// section and key read back with each typed read. Each key looked up by name
// answers the value of the first key of its section that AnsiSameText finds
// equal to it, as a walk of the section's keys finds it.

#include "rtl/IniFile.h"
#include "rtl/StringList.h"
#include "rtl/TextCompare.h"
#include "rtltesting/FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = FuzzInputFile("input.ini", data, size);
    TMemIniFile ini(file.u16string());
    TStringList sections;
    ini.ReadSections(sections);
    for (Integer s = 0; s < sections.Count(); ++s) {
        TStringList keys, values;
        ini.ReadSection(sections.Strings(s), keys);
        ini.ReadSectionValues(sections.Strings(s), values);
        if (values.Count() != keys.Count()) std::abort();
        for (Integer k = 0; k < keys.Count(); ++k) {
            Integer first = 0;
            while (!AnsiSameText(keys.Strings(first), keys.Strings(k)))
                ++first;
            if (ini.ReadString(sections.Strings(s), keys.Strings(k), u"") != values.ValueFromIndex(first))
                std::abort();
            ini.ReadInteger(sections.Strings(s), keys.Strings(k), 0);
            ini.ReadBool(sections.Strings(s), keys.Strings(k), false);
            ini.ReadFloat(sections.Strings(s), keys.Strings(k), 0);
            ini.ReadDateTime(sections.Strings(s), keys.Strings(k), 0);
        }
    }
    TStringList lines;
    ini.GetStrings(lines);
    return 0;
}

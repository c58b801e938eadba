// Lateral-entry files of the scenario tool, read from disk for the
// application dates of runs with one to three applications. A count that is
// no number and a missing or empty date are refused with the conversion
// error; nothing else may escape, and a refused file changes no run.

#include "core/InputFile.h"
#include "core/LateralEntryFile.h"
#include "core/Run.h"
#include "rtl/Exception.h"
#include "rtltesting/FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = FuzzInputFile("input.m2t", data, size);
    for (int applications = 1; applications <= 3; ++applications) {
        TRun run;
        for (int i = 0; i < applications; ++i)
            run.Applications().Add(std::make_unique<TRunApplication>());
        TM2TFile reader;
        bool read = false;
        try {
            read = ReadLateralEntryDates(reader, file.u16string(), run);
        } catch (const EConvertError&) {
        }
        if (!read && !run.Date_peak.empty()) std::abort(); // a refused file changed the run
    }
    return 0;
}

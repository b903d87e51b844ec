#pragma once
// The calibration sheet on paper: a PDF file or one PDF job to a CUPS printer, laid out
// as a print run's pages are (laser sheets on Letter from the printable area, continuous
// stock on a 5-inch page of its own length).

#include "printing/Calibration.h"
#include "printing/qt/PageOutput.h"

#include <cstdint>
#include <string>

namespace vintrel {

OutputResult PrintCalibrationToPdf(int32_t type, const CalibrationOffsets& offsets,
                                   const std::string& path);
OutputResult PrintCalibrationToPrinter(int32_t type, const CalibrationOffsets& offsets,
                                       const std::string& queue);

}  // namespace vintrel

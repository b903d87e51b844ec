#pragma once
// The printer options a person chose for a destination in Print Setup or the print dialog's
// "Setup..." (tray, media type, quality, the driver's own options), kept in the settings file
// in the section "Printer\QUEUE" as one value "Options" written the way lpoptions writes
// options (name=value, blank-separated, quoted where needed); and the destination Print
// Setup picked for printing without a dialog ("Printing", "DefaultPrinter").

#include "printing/CupsQueue.h"

#include <string>

namespace vintrel {

class SettingsStore;

std::string PrinterChoicesSection(const std::string& queue);

// "InputSlot=Upper media-type=labels" <-> the options.
std::string FormatJobOptions(const JobOptions& options);
JobOptions ParseJobOptions(const std::string& text);

JobOptions LoadPrinterChoices(const SettingsStore& store, const std::string& queue);
// False when the settings file could not be written.
bool SavePrinterChoices(SettingsStore& store, const std::string& queue, const JobOptions& options);

// The destination chosen in Print Setup, or empty.
std::string LoadDefaultPrinter(const SettingsStore& store);
bool SaveDefaultPrinter(SettingsStore& store, const std::string& queue);

// What a job to the destination carries: the user's lpoptions for it, the choices kept for it
// over them, then the run's paper, printed at its own size (a label sheet scaled to fit the
// printable area would miss every label).
JobOptions JobOptionsFor(const std::string& queue, const JobOptions& kept, bool continuous,
                         double pageLengthInches);

}  // namespace vintrel

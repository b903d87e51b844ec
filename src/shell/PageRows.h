#pragma once
// How the Sample and Analysis tabs hand their tables to the document and to a group: the
// rows 1 to NextFreeRow - 1, in order, skipping rows whose name column is empty. Also the
// Matrix Type choices of the Sample tab.

#include "groups/GroupLibrary.h"

#include <array>
#include <string>
#include <vector>

namespace vintrel {

class AnalyteTable;
class CSampleDoc;
class ItemTable;
class SampleTable;

// Replaces the document's samples (analyses) by the table's rows and marks it modified, when
// they differ from what the document holds.
void StoreSampleRows(const SampleTable& table, CSampleDoc& doc);
void StoreAnalysisRows(const AnalyteTable& table, CSampleDoc& doc);

// The rows Create Group stores: name, second column and (analyses) the Containers text.
std::vector<GroupRow> GroupRowsOf(const ItemTable& table);

// The entries of the Matrix Type box, in order; the first means no default.
inline constexpr std::array<const char*, 9> kMatrixTypes = {
    "None", "Water", "Soil", "Air", "Sedim", "Sludg", "Waste", "Solid", "Fluid"};
inline constexpr int kMatrixTypeLimit = 5;
// The entry of the Matrix Type box a typed text stands for: the entry it spells, in any case
// ("soil" is Soil), or -1 for none; only an entry of the list becomes the default matrix.
int MatrixTypeEntryOf(const std::string& typed);
// The matrix new rows receive for a Matrix Type text: empty for exactly "None".
std::string DefaultMatrixFor(const std::string& matrixType);

}  // namespace vintrel

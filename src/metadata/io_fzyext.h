// IO_fzyext: the operations on the criterion metadata file beside a shapefile. One file is open at
// a time, from fzy_io_open to fzy_io_close; the module keeps its handle and its header counts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/sys/binary_file.h"

namespace fz {

enum class FzyOpenState { New, Old };

struct FzyModuleState {
    std::optional<sys::BinaryFile> file;
    FzyOpenState openState = FzyOpenState::New;
    int16_t compositeCount = 0;
    int16_t criterionCount = 0;
    int16_t invalidCount = 0;
};

// The module's state, for its callers' tests.
const FzyModuleState& fzy_io_state();

// Opens directory/shapefileName.fzy, creating it when missing. Every ".shp" is removed from
// shapefileName first, in the caller's variable too. A file shorter than 24 bytes gets a fresh
// header and counts as new.
void fzy_io_open(const std::string& directory, std::string& shapefileName);
void fzy_io_close();
// count bytes from a 1-based position of the open file, as text.
std::string fzy_io_readtext(int16_t count, int16_t position);
// Appends one CriterionRecord written now. The file is left as it was when the record would pass
// the file's 32,766-byte limit (Overflow, 6) or when a write fails.
void fzy_io_writenumber(const std::string& attributeName, const std::string& aliasName, int16_t shapeCode,
                        double a, double b, double c, double d, const std::string& directory,
                        const std::string& shapefileName);

// The lookups of the viewer: on a match the record's text goes into the metadata window.
// The last valid CriterionRecord of that name wins.
bool fzy_io_numberinfo(const std::string& attributeName);
// The first valid CompositeRecord of that name; an empty name finds nothing.
bool fzy_io_recordinfo(const std::string& attributeName);

// Whether the focus map's layer named layerName still has the attribute. When no layer bears the
// name, or the host fails, the answer is true: a record is never dropped on a doubt.
bool fzy_io_check(const std::string& attributeName, const std::string& layerName);
// The validity sweep: marks the records whose attribute is gone from the layer, then compacts
// when any record is marked.
void fzy_io_valid(const std::string& shapefileName, const std::string& directory);
// Compaction of the open file through directory/shapefileName.tmp, replaced over the metadata file
// in one step; the open file is the compacted one afterwards, or the old one after a failure.
void fzy_io_compressfzy(const std::string& shapefileName, const std::string& directory);

// Shows the metadata window modally.
void fzy_io_show();

}  // namespace fz

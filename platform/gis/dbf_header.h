// The header of a dBase table (.dbf) as shapefiles use it: record count and lengths, field
// descriptors, and the bytes we do not interpret, kept so that a rewritten header keeps them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sys/binary_file.h"

namespace fz::gis::dbf {

inline constexpr std::size_t kDescriptorSize = 32;
inline constexpr char kHeaderEnd = 0x0D;
inline constexpr char kFileEnd = 0x1A;
inline constexpr char kDeleted = '*';
// What the desktop GIS and most dBase readers accept.
inline constexpr std::size_t kMaxFields = 255;
inline constexpr std::size_t kMaxNameBytes = 10;

struct FieldDescriptor {
    std::string name;  // bytes in the table's encoding, without the padding
    char type = 'C';
    uint32_t offset = 0;  // in the record; byte 0 is the deletion flag
    uint32_t length = 0;
    uint8_t decimals = 0;
};

struct Header {
    uint32_t recordCount = 0;
    uint16_t headerLength = 0;
    uint16_t recordLength = 0;
    std::vector<FieldDescriptor> fields;
    std::string bytes;  // the whole header as stored
    // End of the descriptor array (where the terminator is or would be).
    std::size_t descriptorsEnd() const { return kDescriptorSize * (1 + fields.size()); }
    uint64_t dataEnd() const { return headerLength + uint64_t{recordCount} * recordLength; }
    // Where a record's last field ends: the deletion flag and the widths of all fields.
    uint32_t fieldsEnd() const { return fields.empty() ? 1 : fields.back().offset + fields.back().length; }
};

// Reads and checks the header; a file that is not a consistent table is a host error.
Header readHeader(const sys::BinaryFile& file);

// The header of the same table with one more field at the end of each record, dated today.
std::string headerWithField(const Header& header, const FieldDescriptor& added);

// Sets the last-update date (bytes 1 to 3) of a header to today, local time.
void stampToday(char* headerStart);

}  // namespace fz::gis::dbf

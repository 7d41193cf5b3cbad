// Reading and rewriting the dBase header.
#include "platform/gis/dbf_header.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "platform/gis/host_error.h"

namespace fz::gis::dbf {

namespace {

uint16_t u16(const std::string& b, std::size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

uint32_t u32(const std::string& b, std::size_t at) {
    return static_cast<uint32_t>(u16(b, at)) | static_cast<uint32_t>(u16(b, at + 2)) << 16;
}

void put16(std::string& b, std::size_t at, uint32_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8 & 0xFF);
}

AppError damaged(const sys::BinaryFile& file, const std::string& why) {
    return hostError(hosterr::BadData, "The table " + file.path() + " is damaged: " + why);
}

}  // namespace

Header readHeader(const sys::BinaryFile& file) {
    const auto size = static_cast<uint64_t>(file.length());
    Header h;
    h.bytes.resize(32);
    if (file.readInto(0, h.bytes) < 32)
        throw damaged(file, "it is too short to be a dBase table");
    h.recordCount = u32(h.bytes, 4);
    h.headerLength = u16(h.bytes, 8);
    h.recordLength = u16(h.bytes, 10);
    if (h.headerLength < kDescriptorSize + 1 || h.headerLength > size || h.recordLength < 1)
        throw damaged(file, "its header lengths are wrong");
    h.bytes.resize(h.headerLength);
    if (file.readInto(32, std::span(h.bytes).subspan(32)) < h.headerLength - 32u)
        throw damaged(file, "its header is cut short");

    uint32_t offset = 1;
    for (std::size_t at = kDescriptorSize;
         at + kDescriptorSize <= h.headerLength && h.bytes[at] != kHeaderEnd; at += kDescriptorSize) {
        FieldDescriptor f;
        const char* name = h.bytes.data() + at;
        f.name.assign(name, strnlen(name, 11));
        f.type = h.bytes[at + 11];
        // The width is one byte whatever the type: the decimals byte of a text field means nothing,
        // as GDAL reads it, so that both find every cell at the same place.
        f.length = static_cast<uint8_t>(h.bytes[at + 16]);
        const bool numeric = f.type == 'N' || f.type == 'F';
        f.decimals = numeric ? static_cast<uint8_t>(h.bytes[at + 17]) : 0;
        f.offset = offset;
        if (f.length == 0)
            throw damaged(file, "a field has no width");
        offset += f.length;
        h.fields.push_back(std::move(f));
    }
    // A header length that leaves out the terminator of the field list puts the records one byte
    // early; which of the two is wrong cannot be told, so such a table is not read at all.
    if (h.headerLength < h.descriptorsEnd() + 1)
        throw damaged(file, "its header length " + std::to_string(h.headerLength) +
                                " leaves out the end of its list of " + std::to_string(h.fields.size()) +
                                " fields");
    if (offset > h.recordLength)
        throw damaged(file, "its fields are longer than its records");
    if (h.dataEnd() > size)
        throw damaged(file, "it holds fewer records than its header says");
    return h;
}

std::string headerWithField(const Header& header, const FieldDescriptor& added) {
    const std::size_t end = header.descriptorsEnd();
    // Bytes stored after the descriptors (a terminator, sometimes more) are kept after the new one.
    std::string out = header.bytes.substr(0, end);
    std::string descriptor(kDescriptorSize, '\0');
    std::copy(added.name.begin(), added.name.end(), descriptor.begin());
    descriptor[11] = added.type;
    descriptor[16] = static_cast<char>(added.length & 0xFF);
    descriptor[17] = static_cast<char>(added.decimals);
    out += descriptor;
    if (end < header.bytes.size())
        out += header.bytes.substr(end);
    else
        out += kHeaderEnd;
    put16(out, 8, static_cast<uint32_t>(out.size()));
    put16(out, 10, header.recordLength + added.length);
    stampToday(out.data());
    return out;
}

void stampToday(char* headerStart) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    headerStart[1] = static_cast<char>(local.tm_year % 256);
    headerStart[2] = static_cast<char>(local.tm_mon + 1);
    headerStart[3] = static_cast<char>(local.tm_mday);
}

}  // namespace fz::gis::dbf

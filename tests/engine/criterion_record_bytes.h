// The bytes a metadata file holds after one criterion was recorded, laid out by hand from the
// file's format, to compare what the run wrote with. Texts are given as their Windows-1252 bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace fz::test {

inline std::string le16(int16_t value) {
    const auto u = static_cast<uint16_t>(value);
    return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}

inline std::string le64(double value) {
    uint64_t u = 0;
    std::memcpy(&u, &value, sizeof u);
    std::string bytes;
    for (int i = 0; i < 8; ++i)
        bytes += static_cast<char>((u >> (8 * i)) & 0xFF);
    return bytes;
}

inline std::string ansiText(const std::string& bytes) {
    return le16(static_cast<int16_t>(bytes.size())) + bytes;
}

struct ExpectedCriterion {
    std::string attributeName;  // also the alias
    int16_t shapeCode;
    double a, b, c, d;
    std::string directory;
    std::string shapefileName;
};

// A header counting one CriterionRecord, its reserved bytes zero, then the record written at writtenAt.
inline std::string oneCriterionFile(const ExpectedCriterion& e, double writtenAt) {
    std::string body = le16(2) + ansiText(e.attributeName) + le16(e.shapeCode) + ansiText(e.attributeName) +
                       le64(e.a) + le64(e.b) + le64(e.c) + le64(e.d) + ansiText(e.directory) +
                       ansiText(e.shapefileName) + le64(writtenAt) + le16(99);
    const std::string header = le16(1) + le16(0) + le16(1) + le16(0) + std::string(15, '\0');
    return header + le16(static_cast<int16_t>(body.size() + 2)) + body;
}

// Where writtenAt lies in such a file.
inline size_t writtenAtOffset(const std::string& fileBytes) {
    return fileBytes.size() - 10;
}

inline double float64At(const std::string& bytes, size_t offset) {
    uint64_t u = 0;
    for (int i = 7; i >= 0; --i)
        u = (u << 8) | static_cast<unsigned char>(bytes[offset + static_cast<size_t>(i)]);
    double value = 0;
    std::memcpy(&value, &u, sizeof value);
    return value;
}

}  // namespace fz::test

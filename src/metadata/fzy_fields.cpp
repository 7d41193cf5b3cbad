/*
 * Reads numbers and texts from the metadata file at a position that moves forward with each field,
 * and steps from record to record by their stored lengths. RecordWalk reads a record's length and
 * type, checks them against the file, then hands out a FieldReader limited to that record. Every
 * new position goes through advance, which raises Overflow rather than wrapping to a negative
 * number.
 */
#include "metadata/fzy_fields.h"

#include "base/app_error.h"
#include "platform/sys/ansi.h"

namespace fz::fzy {

namespace {

int16_t advance(int16_t position, int64_t by) {
    return toInt16(static_cast<int64_t>(position) + by);
}

}  // namespace

std::string readTextAt(const sys::BinaryFile& file, int16_t count, int16_t position) {
    if (count <= 0)
        return {};
    // The last byte must have a 16-bit position too.
    advance(position, count - 1);
    return sys::fromAnsi(file.read(position - 1, count));
}

MetadataHeader readHeaderStart(const sys::BinaryFile& file) {
    const std::string bytes = file.read(0, kCreatedLength);
    return {int16At(bytes, kFormatMarkOffset), int16At(bytes, kCompositeCountOffset),
            int16At(bytes, kCriterionCountOffset), int16At(bytes, kInvalidCountOffset)};
}

void FieldReader::claim(int32_t size) const {
    // The end is exclusive: with a record end of 64, two bytes at position 62 fit, while at 63
    // they raise.
    if (int32_t{m_position} + size > m_recordEnd)
        throw runtimeError(errc::BadRecordLength);
}

std::string FieldReader::take(int16_t size) {
    claim(size);
    const int16_t next = advance(m_position, size);
    std::string bytes = m_file.read(m_position - 1, size);
    m_position = next;
    return bytes;
}

int16_t FieldReader::int16() {
    return int16At(take(2), 0);
}

double FieldReader::float64() {
    return float64At(take(8), 0);
}

std::string FieldReader::text() {
    const int16_t count = int16();
    if (count <= 0)
        return {};
    claim(count);
    std::string value = readTextAt(m_file, count, m_position);
    m_position = advance(m_position, count);
    return value;
}

bool RecordWalk::next() {
    if (m_remaining <= 0)
        return false;
    --m_remaining;
    // The step is made only when another record is wanted, so the position after the last one need
    // not fit 16 bits.
    m_record.position = m_started ? advance(m_record.position, m_record.length)
                                  : static_cast<int16_t>(kFirstRecordOffset + 1);
    m_started = true;

    // No record end can be given here, because the length is only now being read.
    FieldReader frame(m_file, m_record.position);
    m_record.length = frame.int16();
    m_record.type = frame.int16();
    if (m_record.length < kRecordFrameLength)
        throw runtimeError(errc::BadRecordLength);
    if (m_record.position - 1 + static_cast<int64_t>(m_record.length) > m_file.length()) {
        throw runtimeError(errc::InputPastEndOfFile);
    }
    return true;
}

FieldReader RecordWalk::fieldsAfterFrame() const {
    return FieldReader(m_file, advance(m_record.position, kNameOffsetInRecord),
                       int32_t{m_record.position} + int32_t{m_record.length});
}

int64_t recordsEnd(const sys::BinaryFile& file, int32_t count) {
    RecordWalk walk(file, count);
    int64_t end = kFirstRecordOffset;
    while (walk.next()) {
        // The name is dropped; reading it makes a bad text count raise here.
        walk.fieldsAfterFrame().text();
        end = walk.record().position - 1 + int64_t{walk.record().length};
    }
    return end;
}

}  // namespace fz::fzy

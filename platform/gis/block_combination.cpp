// The read pass of a combination over blocks of records.
#include "platform/gis/block_combination.h"

#include <algorithm>

#include "platform/gis/dbf_cell.h"
#include "platform/gis/host_error.h"

namespace fz::gis {

namespace {

// Turns the numbers of the live records in a block into one value per record, possibly on several
// threads, yet stored in record order. start() counts live records first, so that each chunk knows
// where its values go; combineChunk() fills those positions, and finish() tells m_values how many
// from the front count as made. A block must be finished before the next start(), which rewrites
// the state the chunks read.
constexpr uint32_t kChunkRows = BlockShares::kChunkRows;

}  // namespace

BlockCombination::BlockCombination(std::vector<dbf::FieldDescriptor> reads,
                                   const host::RowCombination& combination, host::RowValues& values)
    : m_reads(std::move(reads)), m_combination(combination), m_values(values) {}

BlockCombination::~BlockCombination() = default;

void BlockCombination::start(const char* records, uint32_t count, uint32_t length) {
    m_records = records;
    m_count = count;
    m_length = length;
    // Each chunk's values follow those of the live records before it.
    m_chunkValues.clear();
    std::size_t next = m_values.made().size();
    for (uint32_t row = 0; row < count; ++row) {
        if (row % kChunkRows == 0)
            m_chunkValues.push_back(next);
        next += records[std::size_t{row} * length] != dbf::kDeleted;
    }
    // Checked before the shares start, so that no chunk makes a value beyond the room.
    if (next > m_values.room())
        throw hostError(hosterr::BadData, "The table gained records while it was read");
    // One entry past the last chunk holds the total, which finish() uses when no row stopped.
    m_chunkValues.push_back(next);
    m_shares.start(count);
}

uint32_t BlockCombination::finish() {
    const uint32_t stop = m_shares.finish();
    if (stop == m_count) {
        m_values.setMade(m_chunkValues.back());
        return stop;
    }
    // For a stop at row 2500, this takes entry 2, the start for row 2048, and adds the live rows
    // from 2048 to 2499.
    std::size_t made = m_chunkValues[stop / kChunkRows];
    for (uint32_t row = stop / kChunkRows * kChunkRows; row < stop; ++row)
        made += m_records[std::size_t{row} * m_length] != dbf::kDeleted;
    m_values.setMade(made);
    if (m_shares.error())
        std::rethrow_exception(m_shares.error());
    return stop;
}

void BlockCombination::combineChunk(uint32_t first, uint32_t end) {
    uint32_t row = first;
    try {
        std::vector<std::optional<double>> numbers(m_reads.size());
        std::size_t at = m_chunkValues[first / kChunkRows];
        for (; row < end; ++row) {
            const char* record = m_records + std::size_t{row} * m_length;
            if (*record == dbf::kDeleted)
                continue;
            for (std::size_t i = 0; i < m_reads.size(); ++i) {
                double number = 0;
                numbers[i] = dbf::readNumber(m_reads[i], record, number) ? std::optional<double>(number)
                                                                         : std::nullopt;
            }
            std::optional<double> value;
            std::size_t refused = 0;
            if (!m_combination.combine(at, numbers, value, refused)) {
                m_shares.stopAt(row, nullptr, [&] { m_refusedField = refused; });
                return;
            }
            // Positions of different chunks do not overlap, so two threads do not make the same
            // value.
            m_values.make(at++, value);
        }
    } catch (...) {
        m_shares.stopAt(row, std::current_exception());
    }
}

}  // namespace fz::gis

// The read pass of a combination over blocks of records.
#include "platform/gis/block_combination.h"

#include <algorithm>

#include "platform/gis/dbf_cell.h"
#include "platform/gis/host_error.h"

namespace fz::gis {

namespace {

// The rows a thread claims at a time, as for a calculation.
constexpr uint32_t kChunkRows = 1024;

}  // namespace

BlockCombination::BlockCombination(std::vector<dbf::FieldDescriptor> reads,
                                   const host::RowCombination& combination, host::RowValues& values)
    : m_reads(std::move(reads)), m_combination(combination), m_values(values) {}

BlockCombination::~BlockCombination() = default;

void BlockCombination::start(const char* records, uint32_t count, uint32_t length) {
    m_records = records;
    m_count = count;
    m_length = length;
    m_stop = count;
    m_error = nullptr;
    m_nextChunk.store(0, std::memory_order_relaxed);
    // Each chunk's values follow those of the live records before it.
    m_chunkValues.clear();
    std::size_t next = m_values.made().size();
    for (uint32_t row = 0; row < count; ++row) {
        if (row % kChunkRows == 0)
            m_chunkValues.push_back(next);
        next += records[std::size_t{row} * length] != dbf::kDeleted;
    }
    if (next > m_values.room())
        throw hostError(hosterr::BadData, "The table gained records while it was read");
    m_chunkValues.push_back(next);
    if (count >= RowWorkers::kRowsPerThread && !m_workers)
        m_workers = std::make_unique<RowWorkers>(RowWorkers::wanted());
    if (!m_workers) {
        run();
        return;
    }
    m_workers->start([this](unsigned) { run(); });
}

uint32_t BlockCombination::finish() {
    if (m_workers) {
        // What the threads have not claimed yet.
        run();
        m_workers->finish();
    }
    const uint32_t stop = m_stop;
    if (stop == m_count) {
        m_values.setMade(m_chunkValues.back());
        return stop;
    }
    std::size_t made = m_chunkValues[stop / kChunkRows];
    for (uint32_t row = stop / kChunkRows * kChunkRows; row < stop; ++row)
        made += m_records[std::size_t{row} * m_length] != dbf::kDeleted;
    m_values.setMade(made);
    if (m_error)
        std::rethrow_exception(m_error);
    return stop;
}

void BlockCombination::run() {
    for (;;) {
        const uint32_t first = m_nextChunk.fetch_add(kChunkRows, std::memory_order_relaxed);
        if (first >= m_count)
            return;
        combineChunk(first, std::min(first + kChunkRows, m_count));
    }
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
                stopAt(row, refused, nullptr);
                return;
            }
            m_values.make(at++, value);
        }
    } catch (...) {
        stopAt(row, 0, std::current_exception());
    }
}

void BlockCombination::stopAt(uint32_t row, std::size_t field, std::exception_ptr error) {
    const std::lock_guard lock(m_stopping);
    if (row < m_stop) {
        m_stop = row;
        m_refusedField = field;
        m_error = std::move(error);
    }
}

}  // namespace fz::gis

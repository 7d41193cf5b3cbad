// The calculation over blocks of records.
#include "platform/gis/block_calculation.h"

#include <algorithm>
#include <cstring>

#include "platform/gis/dbf_append_field.h"
#include "platform/gis/dbf_cell.h"

namespace fz::gis {

namespace {

// Fills one numeric field in blocks of table records, either by running a program on each live
// record's numbers or by handing out ready-made values in order. start() notes the block and hands
// its rows to the shares, which run computeChunk() on a worker thread or the caller; rowValue()
// supplies the value from whichever source applies. finish() waits for the rows, then settles the
// result so that nothing at or past the first failed row keeps a new cell. The two must come in
// pairs, since they work on the same stored block.
constexpr uint32_t kChunkRows = BlockShares::kChunkRows;

}  // namespace

BlockCalculation::BlockCalculation(const script::Program& program, std::vector<dbf::FieldDescriptor> reads,
                                   dbf::FieldDescriptor target, std::string targetName, bool blankTarget)
    : m_program(&program),
      m_reads(std::move(reads)),
      m_target(std::move(target)),
      m_targetName(std::move(targetName)),
      m_blankTarget(blankTarget) {
    // The caller's own, made here; each thread makes its own the first time it computes.
    m_runners.resize(m_shares.threads() + 1);
    // The slots are fixed in number here, so threads can later fill their own without a lock. With
    // 4 threads there are 5, and the caller's is index 4.
    m_runners[m_shares.callerShare()] = std::make_unique<Runner>(program, m_reads.size());
}

// The values are viewed, not copied, so the caller's array must outlive the passes. m_runners
// stays empty, because runnerFor() returns before indexing it.
BlockCalculation::BlockCalculation(std::span<const std::optional<double>> values, dbf::FieldDescriptor target,
                                   std::string targetName, bool blankTarget)
    : m_program(nullptr),
      m_values(values),
      m_target(std::move(target)),
      m_targetName(std::move(targetName)),
      m_blankTarget(blankTarget) {}

BlockCalculation::~BlockCalculation() = default;

BlockCalculation::Runner* BlockCalculation::runnerFor(unsigned share) {
    if (!m_program)
        return nullptr;
    // Made by the thread itself, in memory of its own, the first time.
    std::unique_ptr<Runner>& runner = m_runners[share];
    if (!runner)
        runner = std::make_unique<Runner>(*m_program, m_reads.size());
    return runner.get();
}

bool BlockCalculation::rowValue(Runner* runner, const char* record, std::size_t& nextValue,
                                std::optional<double>& value) const {
    if (!runner) {
        if (nextValue >= m_values.size())
            return false;
        value = m_values[nextValue++];
        return true;
    }
    for (std::size_t i = 0; i < m_reads.size(); ++i) {
        double number = 0;
        runner->values[i] =
            dbf::readNumber(m_reads[i], record, number) ? script::Value::of(number) : script::Value::null();
    }
    const script::Value result = runner->program.run(runner->values);
    // Only numbers are read, so the value is a number or left without one.
    value = result.kind == script::Kind::Number ? std::optional<double>(result.number) : std::nullopt;
    return true;
}

void BlockCalculation::computeChunk(unsigned share, uint32_t first, uint32_t end) {
    Runner* const runner = runnerFor(share);
    const std::size_t cellLength = m_target.length;
    // Every record is made, also after a failure: a widened table takes the whole block.
    if (m_stored)
        dbf::widen(m_stored, m_storedLength, m_records, m_length, first, end);
    // Chunks begin at multiples of 1024, so the one from row 2048 reads entry 2 and knows its
    // first value without waiting for earlier chunks.
    std::size_t nextValue = runner ? 0 : m_chunkValues[first / kChunkRows];
    uint32_t row = first;
    try {
        for (; row < end; ++row) {
            char* record = m_records + std::size_t{row} * m_length;
            // A deleted record takes no value, just as countLiveRecords() counted it; otherwise
            // the values would slip by one row.
            if (*record == dbf::kDeleted)
                continue;
            std::optional<double> value;
            if (!rowValue(runner, record, nextValue, value)) {
                m_shares.stopAt(row, nullptr);
                return;
            }
            char* cell = m_blankTarget ? record + m_target.offset : m_cells.data() + row * cellLength;
            if (value)
                dbf::writeNumber(m_target, cell, *value, m_targetName);
            else
                std::memset(cell, ' ', cellLength);
        }
    } catch (...) {
        m_shares.stopAt(row, std::current_exception());
    }
}

void BlockCalculation::countLiveRecords(const char* records, uint32_t length) {
    m_chunkValues.clear();
    std::size_t next = m_valuesTaken;
    for (uint32_t row = 0; row < m_count; ++row) {
        // With 50 values already taken and 1000 live records in the first chunk, the first two
        // entries are 50 and 1050.
        if (row % kChunkRows == 0)
            m_chunkValues.push_back(next);
        if (records[std::size_t{row} * length] != dbf::kDeleted)
            ++next;
    }
}

void BlockCalculation::start(char* records, uint32_t count, uint32_t length, const char* stored,
                             uint32_t storedLength) {
    // What the chunks read is set before m_shares.start(), which may run them at once.
    m_records = records;
    m_count = count;
    m_length = length;
    m_stored = stored;
    m_storedLength = storedLength;
    // The count reads stored when it is given, because records is not yet made from it.
    if (!m_program)
        countLiveRecords(stored ? stored : records, stored ? storedLength : length);
    if (!m_blankTarget)
        m_cells.resize(std::size_t{count} * m_target.length);
    m_shares.start(count);
}

uint32_t BlockCalculation::finish() {
    const uint32_t stop = m_shares.finish();
    char* const records = m_records;
    const uint32_t count = m_count, length = m_length;
    // The first failure in row order ends the pass; the rows before it take their new cells.
    const std::size_t cellLength = m_target.length;
    if (!m_program) {
        // Live rows before the stop took one value each; those past it are left out, so
        // m_valuesTaken is where a further block starts.
        for (uint32_t row = 0; row < stop; ++row)
            m_valuesTaken += records[std::size_t{row} * length] != dbf::kDeleted;
    }
    if (m_blankTarget) {
        // The rows computed after the failure are blank again.
        for (uint32_t row = stop; row < count; ++row)
            std::memset(records + std::size_t{row} * length + m_target.offset, ' ', cellLength);
        return stop;
    }
    // Staged cells of deleted rows were not written for this block, so copying them would put
    // stale bytes in the record.
    for (uint32_t row = 0; row < stop; ++row) {
        char* record = records + std::size_t{row} * length;
        if (*record != dbf::kDeleted)
            std::memcpy(record + m_target.offset, m_cells.data() + row * cellLength, cellLength);
    }
    return stop;
}

}  // namespace fz::gis

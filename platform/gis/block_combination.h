// The read pass of a combination over blocks of .dbf records in memory: the numeric cells it reads
// parsed and each live record's numbers made into one value by a host::RowCombination, in record
// order, the rows shared out among a few threads when a block is large enough to pay for them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gis/block_shares.h"
#include "platform/gis/dbf_header.h"
#include "platform/host/host_interfaces.h"

namespace fz::gis {

class BlockCombination {
  public:
    // The combination's i-th number is read from reads[i]; the values follow those values has made.
    BlockCombination(std::vector<dbf::FieldDescriptor> reads, const host::RowCombination& combination,
                     host::RowValues& values);
    ~BlockCombination();
    BlockCombination(const BlockCombination&) = delete;
    BlockCombination& operator=(const BlockCombination&) = delete;

    // Combines the live records among count records of length bytes each from records, in two
    // halves so that the caller can read the next block in between: the rows are combined
    // meanwhile, on the threads, for a block large enough. finish returns count, or the position
    // of the first record refused, the values of those before it made; it raises what a
    // combination raised, the values of the rows before it made.
    void start(const char* records, uint32_t count, uint32_t length);
    uint32_t finish();
    // The position in reads of the number refused, once finish has returned less than count.
    std::size_t refusedField() const { return m_refusedField; }

  private:
    // Combines rows [first, end); a refusal or a failure stops the block.
    void combineChunk(uint32_t first, uint32_t end);

    const std::vector<dbf::FieldDescriptor> m_reads;
    const host::RowCombination& m_combination;
    host::RowValues& m_values;
    const char* m_records = nullptr;
    uint32_t m_count = 0;
    uint32_t m_length = 0;
    std::vector<std::size_t> m_chunkValues;  // per chunk of the block, where its values start
    std::size_t m_refusedField = 0;          // kept with the stop, by the thread that stops
    // Last, so that its threads have ended before what they combine with goes.
    BlockShares m_shares{[this](unsigned, uint32_t first, uint32_t end) { combineChunk(first, end); }};
};

}  // namespace fz::gis

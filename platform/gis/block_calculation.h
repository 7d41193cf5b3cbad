// A calculation run over blocks of .dbf records in memory, cell to cell: the numeric fields it
// reads and the numeric field it fills are read and written in place, the rows shared out among a
// few threads when a block is large enough to pay for them. Or, the same way, a fill with values
// given beforehand, one per live record in order.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gis/block_shares.h"
#include "platform/gis/dbf_header.h"
#include "platform/script/program.h"

namespace fz::gis {

class BlockCalculation {
  public:
    // program's i-th field is read from reads[i]; target is filled, named targetName in errors.
    // blankTarget: the target cells are blank before the fill (a field just added), so that the
    // threads write them in place and a failure blanks those after it again.
    BlockCalculation(const script::Program& program, std::vector<dbf::FieldDescriptor> reads,
                     dbf::FieldDescriptor target, std::string targetName, bool blankTarget);
    // The i-th live record of the pass takes values[i] (a missing value blanks its cell); the first
    // record beyond the values ends the pass as a failure does, with no error.
    BlockCalculation(std::span<const std::optional<double>> values, dbf::FieldDescriptor target,
                     std::string targetName, bool blankTarget);
    ~BlockCalculation();
    BlockCalculation(const BlockCalculation&) = delete;
    BlockCalculation& operator=(const BlockCalculation&) = delete;

    // Fills the target cell of count records of length bytes each from records, deleted ones
    // left as they are. Returns count, or the position of the record whose failure ends the pass,
    // the records before it filled and those from it on untouched; error() then holds the failure
    // (none when the values ran out).
    uint32_t fill(char* records, uint32_t count, uint32_t length) {
        start(records, count, length);
        return finish();
    }
    // The same in two halves, so that the caller can read and write other blocks in between: the
    // rows are computed meanwhile, on the threads, for a block large enough. With stored, the
    // records are first made from it, widened (dbf::widen), each row by the thread that computes it.
    void start(char* records, uint32_t count, uint32_t length, const char* stored = nullptr,
               uint32_t storedLength = 0);
    uint32_t finish();
    std::exception_ptr error() const { return m_shares.error(); }
    // The values the blocks filled so far took.
    std::size_t valuesTaken() const { return m_valuesTaken; }

  private:
    // What a thread runs with: a program runs one row at a time, so each has its own, made by the
    // thread itself, in memory of its own.
    struct Runner {
        Runner(const script::Program& p, std::size_t fields) : program(p), values(fields) {}
        script::Program program;
        std::vector<script::Value> values;
    };
    // The runner of a share, made by its thread the first time; none for a fill with values.
    Runner* runnerFor(unsigned share);
    // Computes rows [first, end) into their cells or the staging cells; a failure stops the block.
    void computeChunk(unsigned share, uint32_t first, uint32_t end);
    // The row's new value; false after the last of the given values.
    bool rowValue(Runner* runner, const char* record, std::size_t& nextValue,
                  std::optional<double>& value) const;
    // Where each chunk of the block starts in the given values.
    void countLiveRecords(const char* records, uint32_t length);

    const script::Program* m_program;  // none for a fill with values
    std::span<const std::optional<double>> m_values;
    std::vector<dbf::FieldDescriptor> m_reads;
    dbf::FieldDescriptor m_target;
    std::string m_targetName;
    // Per share, the threads' first and the caller's last; each made by the thread that uses it.
    std::vector<std::unique_ptr<Runner>> m_runners;
    bool m_blankTarget;
    std::vector<char> m_cells;  // each row's new cell, target.length bytes a row, unless blankTarget
    char* m_records = nullptr;
    uint32_t m_count = 0;
    uint32_t m_length = 0;
    const char* m_stored = nullptr;
    uint32_t m_storedLength = 0;
    std::vector<std::size_t> m_chunkValues;  // per chunk of the block, its first value's position
    std::size_t m_valuesTaken = 0;
    // Last, so that its threads have ended before what they compute with goes.
    BlockShares m_shares{
        [this](unsigned share, uint32_t first, uint32_t end) { computeChunk(share, first, end); }};
};

}  // namespace fz::gis

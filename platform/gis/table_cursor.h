// A forward pass over the records of a shapefile's .dbf, reading (and in update mode writing) the
// cells a block of records at a time: far faster than a per-feature pass through OGR, and the .shp
// and .shx are never touched. Deleted records are skipped, as OGR skips them. An update either
// writes the cells in place, or, when the pass fills a field just added, writes the widened table
// beside the old one and puts it in place at commit (dbf_append_field.h), so that the new field
// appears only complete. Rows written in place before a failure or an early end are written back
// when the cursor ends; flush makes them durable. A widened table is put in place by commit only: a
// cursor that ends without it, or whose pass failed, leaves the old table, as a killed run does.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/gis/dbf_append_field.h"
#include "platform/gis/dbf_header.h"
#include "platform/gis/field_calculator.h"
#include "platform/gis/table_schema.h"
#include "platform/host/host_interfaces.h"

namespace fz::gis {

class BlockCalculation;

class TableCursor final : public host::Cursor,
                          public CalculatingCursor,
                          public host::FillingCursor,
                          public host::NumbersCursor,
                          public host::CombiningCursor {
  public:
    enum class Mode { Read, Update };
    // A search, or an update in place.
    TableCursor(TableSchema schema, Mode mode);
    // An update that writes widened, the added field being the last that schema lists.
    TableCursor(TableSchema schema, std::shared_ptr<dbf::WidenedTable> widened);
    ~TableCursor() override;

    int32_t findField(const std::string& name) override;
    bool next() override;
    // The object identifier is the record's number from 0, as OGR numbers a shapefile's features;
    // the geometry is not a cell value and reads as missing.
    host::FieldValue value(int32_t field) override;
    void setValue(int32_t field, const host::FieldValue& value) override;
    void flush() override;
    void commit() override;
    // Block by block, the rows shared out among threads (block_calculation.h), when every field
    // read and the one filled are numeric cells of the table and the cursor updates.
    bool calculateRest(const script::Program& program, std::span<const int32_t> fields,
                       int32_t target) override;
    // Numeric cells read straight from the block.
    bool readsNumbers(std::span<const int32_t> fields) override;
    bool nextNumbers(std::span<const int32_t> fields, std::span<std::optional<double>> numbers) override;
    // The records the header counts, deleted ones included, and the file holds.
    std::size_t rowsAtMost() override;
    // The same road for values given beforehand, when the field filled is a numeric cell.
    std::optional<std::size_t> fillRest(int32_t target,
                                        std::span<const std::optional<double>> values) override;
    // A search's numeric cells read and combined block by block, the rows shared out among threads
    // (block_combination.h).
    bool combinesFrom(std::span<const int32_t> fields) override;
    std::optional<std::size_t> combineRest(std::span<const int32_t> fields,
                                           const host::RowCombination& combination,
                                           host::RowValues& values) override;

  private:
    // The field's name; a position outside the table is a host error.
    const std::string& fieldName(int32_t field) const;
    // The .dbf descriptor of a field from kFirstTablePosition on.
    const dbf::FieldDescriptor& descriptor(int32_t field) const;
    // The numeric cell of a field of the table, or null.
    const dbf::FieldDescriptor* numericCell(int32_t field) const;
    // Runs calculation over the rest of the table, from the row after the current one, block by
    // block; raises its failure with the rows before it written, and returns false when its values
    // ran out before the rows.
    bool fillBlocks(BlockCalculation& calculation);
    // Whether target is the field just added to a widened table, blank until filled.
    bool blankTarget(int32_t target) const;
    // Checks that the table is the one the schema lists and sizes the block.
    void checkTableAndSizeBlock();
    char* currentRecord();
    bool loadNextBlock();
    // Reads the records from first into block, as many as it holds whole; returns how many.
    uint32_t readBlock(uint32_t first, std::span<char> block);
    // Block positions [first, end) to be written back.
    void markWritten(uint32_t first, uint32_t end);
    void writeBack();
    // What a widened pass that failed, or was committed, answers when asked to write again.
    AppError givenUp() const;

    TableSchema m_schema;
    Mode m_mode;
    bool m_widening = false;                       // writes the widened table, not the old one
    std::optional<sys::BinaryFile> m_file;         // in place
    std::shared_ptr<dbf::WidenedTable> m_widened;  // until put in place or given up
    dbf::Header m_header;
    std::vector<char> m_block;
    uint32_t m_blockFirst = 0;  // record number of the block's first record
    uint32_t m_blockCount = 0;
    uint32_t m_current = 0;  // position in the block, valid while m_onRow
    bool m_onRow = false;
    bool m_ended = false;
    uint32_t m_dirtyFirst = 0, m_dirtyEnd = 0;  // block positions written, [first, end)
    bool m_stamped = false;
};

}  // namespace fz::gis

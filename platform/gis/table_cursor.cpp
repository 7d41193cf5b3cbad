// The block-wise .dbf cursor.
#include "platform/gis/table_cursor.h"

#include <algorithm>

#include "platform/gis/block_calculation.h"
#include "platform/gis/block_combination.h"
#include "platform/gis/dbf_cell.h"
#include "platform/gis/host_error.h"
#include "platform/gis/host_file_error.h"

namespace fz::gis {

namespace {

constexpr std::size_t kBlockBytes = 1 << 20;

}  // namespace

TableCursor::TableCursor(TableSchema schema, Mode mode)
    : m_schema(std::move(schema)),
      m_mode(mode),
      m_file(sys::BinaryFile::openExisting(
          m_schema.dbfPath,
          mode == Mode::Update ? sys::BinaryFile::Access::ReadWrite : sys::BinaryFile::Access::ReadOnly,
          hostFileError)),
      m_header(dbf::readHeader(*m_file)) {
    checkTableAndSizeBlock();
}

TableCursor::TableCursor(TableSchema schema, std::shared_ptr<dbf::WidenedTable> widened)
    : m_schema(std::move(schema)),
      m_mode(Mode::Update),
      m_widening(true),
      m_widened(std::move(widened)),
      m_header(m_widened->header()) {
    checkTableAndSizeBlock();
}

void TableCursor::checkTableAndSizeBlock() {
    if (m_header.fields.size() + kFirstTablePosition != m_schema.fields.size())
        throw hostError(hosterr::BadData, "The table " + m_schema.dbfPath + " changed while it was open");
    const std::size_t records = std::max<std::size_t>(1, kBlockBytes / m_header.recordLength);
    m_block.resize(records * m_header.recordLength);
}

TableCursor::~TableCursor() {
    // A widened table not committed is given up with m_widened, as a pass killed would leave it:
    // the old table stays. Rows changed in place stay written, also when the pass ends early; a
    // failure here cannot be reported any more (flush reports it when the caller asks).
    if (m_widening)
        return;
    try {
        writeBack();
    } catch (const AppError&) {
    }
}

int32_t TableCursor::findField(const std::string& name) {
    return findFieldIn(m_schema.fields, name);
}

bool TableCursor::loadNextBlock() {
    writeBack();
    const uint32_t first = m_blockCount > 0 ? m_blockFirst + m_blockCount : 0;
    const uint32_t count = readBlock(first, m_block);
    if (count == 0)
        return false;
    // Every record goes to a widened table, filled or not.
    if (m_widened) {
        m_dirtyFirst = 0;
        m_dirtyEnd = count;
    }
    m_blockFirst = first;
    m_blockCount = count;
    m_current = 0;
    return true;
}

bool TableCursor::next() {
    if (m_ended)
        return false;
    uint32_t candidate = m_onRow ? m_current + 1 : 0;
    for (;;) {
        if (candidate >= m_blockCount) {
            if (!loadNextBlock()) {
                m_onRow = false;
                m_ended = true;
                return false;
            }
            candidate = 0;
        }
        if (m_block[std::size_t{candidate} * m_header.recordLength] != dbf::kDeleted)
            break;
        ++candidate;
    }
    m_current = candidate;
    m_onRow = true;
    return true;
}

char* TableCursor::currentRecord() {
    if (!m_onRow)
        throw hostError(hosterr::NotSupported, "The cursor is not on a row");
    return m_block.data() + std::size_t{m_current} * m_header.recordLength;
}

const std::string& TableCursor::fieldName(int32_t field) const {
    if (field < 0 || field >= static_cast<int32_t>(m_schema.fields.size()))
        throw hostError(hosterr::OutOfRange, "There is no attribute at position " + std::to_string(field));
    return m_schema.fields[static_cast<std::size_t>(field)].name;
}

const dbf::FieldDescriptor& TableCursor::descriptor(int32_t field) const {
    return m_header.fields[static_cast<std::size_t>(field - kFirstTablePosition)];
}

host::FieldValue TableCursor::value(int32_t field) {
    const char* record = currentRecord();
    fieldName(field);  // checks the position
    if (field == kObjectIdPosition)
        return static_cast<double>(m_blockFirst + m_current);
    if (field == kShapePosition)
        return std::monostate{};
    return dbf::readCell(descriptor(field), record, m_schema.codec);
}

void TableCursor::setValue(int32_t field, const host::FieldValue& value) {
    if (m_mode != Mode::Update)
        throw hostError(hosterr::NotSupported, "A search cursor cannot change rows");
    char* record = currentRecord();
    const std::string& name = fieldName(field);
    if (field < kFirstTablePosition)
        throw hostError(hosterr::NotSupported, "The field " + name + " cannot be changed");
    dbf::writeCell(descriptor(field), record, value, m_schema.codec, name);
    markWritten(m_current, m_current + 1);
}

void TableCursor::markWritten(uint32_t first, uint32_t end) {
    if (first == end)
        return;
    if (m_dirtyFirst == m_dirtyEnd) {
        m_dirtyFirst = first;
        m_dirtyEnd = end;
    } else {
        m_dirtyFirst = std::min(m_dirtyFirst, first);
        m_dirtyEnd = std::max(m_dirtyEnd, end);
    }
}

const dbf::FieldDescriptor* TableCursor::numericCell(int32_t field) const {
    if (field < kFirstTablePosition || field >= static_cast<int32_t>(m_schema.fields.size()))
        return nullptr;
    const dbf::FieldDescriptor& cell = descriptor(field);
    return cell.type == 'N' || cell.type == 'F' ? &cell : nullptr;
}

bool TableCursor::readsNumbers(std::span<const int32_t> fields) {
    return std::all_of(fields.begin(), fields.end(), [this](int32_t field) { return numericCell(field); });
}

bool TableCursor::nextNumbers(std::span<const int32_t> fields, std::span<std::optional<double>> numbers) {
    if (!next())
        return false;
    const char* record = currentRecord();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        double number = 0;
        numbers[i] = dbf::readNumber(descriptor(fields[i]), record, number) ? std::optional<double>(number)
                                                                            : std::nullopt;
    }
    return true;
}

std::size_t TableCursor::rowsAtMost() {
    if (!m_file)
        return m_header.recordCount;
    const int64_t records = (m_file->length() - m_header.headerLength) / m_header.recordLength;
    return static_cast<std::size_t>(std::clamp<int64_t>(records, 0, m_header.recordCount));
}

bool TableCursor::blankTarget(int32_t target) const {
    // A widened table's added cells are blank until filled: only the added field is filled there.
    return m_widened && target == static_cast<int32_t>(m_schema.fields.size()) - 1;
}

bool TableCursor::calculateRest(const script::Program& program, std::span<const int32_t> fields,
                                int32_t target) {
    if (m_mode != Mode::Update || !numericCell(target))
        return false;
    std::vector<dbf::FieldDescriptor> reads;
    for (const int32_t field : fields) {
        const dbf::FieldDescriptor* cell = numericCell(field);
        if (!cell)
            return false;
        reads.push_back(*cell);
    }
    if (m_ended)
        return true;
    BlockCalculation calculation(program, std::move(reads), *numericCell(target), fieldName(target),
                                 blankTarget(target));
    fillBlocks(calculation);
    return true;
}

std::optional<std::size_t> TableCursor::fillRest(int32_t target,
                                                 std::span<const std::optional<double>> values) {
    if (m_mode != Mode::Update || !numericCell(target))
        return std::nullopt;
    if (m_ended)
        return 0;
    BlockCalculation fill(values, *numericCell(target), fieldName(target), blankTarget(target));
    return fillBlocks(fill) ? fill.valuesTaken() : values.size() + 1;
}

bool TableCursor::combinesFrom(std::span<const int32_t> fields) {
    return m_mode == Mode::Read && readsNumbers(fields);
}

std::optional<std::size_t> TableCursor::combineRest(std::span<const int32_t> fields,
                                                    const host::RowCombination& combination,
                                                    host::RowValues& values) {
    if (!combinesFrom(fields))
        throw hostError(hosterr::NotSupported, "The cursor cannot combine these attributes");
    values = host::RowValues(m_ended ? 0 : rowsAtMost());
    if (m_ended)
        return std::nullopt;
    std::vector<dbf::FieldDescriptor> reads;
    for (const int32_t field : fields)
        reads.push_back(descriptor(field));
    const uint32_t length = m_header.recordLength;
    std::vector<char> ahead(m_block.size());
    BlockCombination pass(std::move(reads), combination, values);
    // The rest of the block the cursor is on, then the blocks after it, each combined while the
    // next one is read. A refused row is the cursor's row.
    if (m_onRow) {
        const uint32_t from = m_current + 1, count = m_blockCount - from;
        pass.start(m_block.data() + std::size_t{from} * length, count, length);
        const uint32_t done = pass.finish();
        if (done < count) {
            m_current = from + done;
            return pass.refusedField();
        }
        m_onRow = false;
    }
    uint32_t first = m_blockCount > 0 ? m_blockFirst + m_blockCount : 0;
    uint32_t count = readBlock(first, m_block);
    while (count > 0) {
        pass.start(m_block.data(), count, length);
        const uint32_t next = first + count;
        // A table that ends early fails after the rows before it, a refusal among them first.
        uint32_t aheadCount = 0;
        std::exception_ptr unread;
        try {
            aheadCount = readBlock(next, ahead);
        } catch (...) {
            unread = std::current_exception();
        }
        const uint32_t done = pass.finish();
        m_blockFirst = first;
        m_blockCount = count;
        if (done < count) {
            m_current = done;
            m_onRow = true;
            return pass.refusedField();
        }
        if (unread)
            std::rethrow_exception(unread);
        std::swap(m_block, ahead);
        first = next;
        count = aheadCount;
    }
    m_ended = true;
    return std::nullopt;
}

bool TableCursor::fillBlocks(BlockCalculation& calculation) {
    const uint32_t length = m_header.recordLength;
    // The rest of the block the cursor is on, then the blocks after it, each computed while the one
    // before it is written and the one after it read.
    if (m_onRow) {
        const uint32_t from = m_current + 1, count = m_blockCount - from;
        const uint32_t done = calculation.fill(m_block.data() + std::size_t{from} * length, count, length);
        markWritten(from, from + done);
        if (done < count) {
            m_onRow = false;
            m_ended = true;
            if (calculation.error())
                std::rethrow_exception(calculation.error());
            return false;
        }
    }
    m_onRow = false;
    m_ended = true;
    writeBack();
    std::vector<char> ahead(m_block.size());
    // A widened table's records as stored, for the threads to widen: this block's, the next one's.
    const uint32_t capacity = static_cast<uint32_t>(m_block.size() / length);
    const std::size_t storedLength = m_widened ? m_widened->storedLength() : 0;
    std::vector<char> stored(capacity * storedLength), storedAhead(stored.size());
    const auto read = [&](uint32_t from, std::span<char> block, std::span<char> storedBlock) {
        return m_widened ? m_widened->readNextStored(storedBlock, capacity) : readBlock(from, block);
    };
    uint32_t first = m_blockCount > 0 ? m_blockFirst + m_blockCount : 0;
    uint32_t count = read(first, m_block, stored);
    bool computing = false;
    const auto startOn = [&](std::vector<char>& block, std::vector<char>& storedBlock, uint32_t rows) {
        calculation.start(block.data(), rows, length, m_widened ? storedBlock.data() : nullptr,
                          static_cast<uint32_t>(storedLength));
        computing = true;
    };
    const auto finished = [&] {
        computing = false;
        return calculation.finish();
    };
    if (count > 0)
        startOn(m_block, stored, count);
    uint32_t aheadCount = 0;
    // The threads work in one block while the caller writes and reads the other: whatever throws,
    // they are done with theirs before it goes.
    const auto whileComputing = [&](const auto& io) {
        try {
            io();
        } catch (...) {
            if (computing)
                finished();
            throw;
        }
    };
    whileComputing([&] { aheadCount = count > 0 ? read(first + count, ahead, storedAhead) : 0; });
    while (count > 0) {
        const uint32_t done = finished();
        m_blockFirst = first;
        m_blockCount = count;
        markWritten(0, m_widened ? count : done);
        if (done < count) {
            writeBack();
            // A widened table takes every record read, filled or not.
            if (m_widened && aheadCount > 0) {
                dbf::widen(storedAhead.data(), storedLength, ahead.data(), length, 0, aheadCount);
                m_widened->writeNext(ahead.data(), aheadCount);
            }
            if (calculation.error())
                std::rethrow_exception(calculation.error());
            return false;
        }
        // The next block is computed while this one is written and the one after it read into
        // this one's place.
        if (aheadCount > 0)
            startOn(ahead, storedAhead, aheadCount);
        whileComputing([&] { writeBack(); });
        std::swap(m_block, ahead);
        std::swap(stored, storedAhead);
        first += count;
        count = aheadCount;
        whileComputing([&] { aheadCount = count > 0 ? read(first + count, ahead, storedAhead) : 0; });
    }
    return true;
}

uint32_t TableCursor::readBlock(uint32_t first, std::span<char> block) {
    if (first >= m_header.recordCount)
        return 0;
    if (m_widening) {
        if (!m_widened)
            throw givenUp();
        return m_widened->readNext(block);
    }
    const uint32_t capacity = static_cast<uint32_t>(block.size() / m_header.recordLength);
    const uint32_t count = std::min(capacity, m_header.recordCount - first);
    const std::size_t bytes = std::size_t{count} * m_header.recordLength;
    const uint64_t at = m_header.headerLength + uint64_t{first} * m_header.recordLength;
    if (m_file->readInto(static_cast<int64_t>(at), block.first(bytes)) < bytes)
        throw hostError(hosterr::BadData, "The table " + m_schema.dbfPath + " ends before its last record");
    return count;
}

void TableCursor::writeBack() {
    if (m_dirtyFirst == m_dirtyEnd)
        return;
    if (m_widening) {
        if (!m_widened)
            throw givenUp();
        m_widened->writeNext(m_block.data(), m_dirtyEnd);  // the whole block, marked when read
        m_dirtyFirst = m_dirtyEnd = 0;
        return;
    }
    const std::size_t from = std::size_t{m_dirtyFirst} * m_header.recordLength;
    const std::size_t to = std::size_t{m_dirtyEnd} * m_header.recordLength;
    m_file->write(
        static_cast<int64_t>(m_header.headerLength + uint64_t{m_blockFirst} * m_header.recordLength + from),
        std::string_view(m_block.data() + from, to - from));
    m_dirtyFirst = m_dirtyEnd = 0;
    if (!m_stamped) {
        m_stamped = true;
        dbf::stampToday(m_header.bytes.data());
        m_file->write(1, std::string_view(m_header.bytes.data() + 1, 3));
    }
}

void TableCursor::flush() {
    if (m_mode != Mode::Update)
        throw hostError(hosterr::NotSupported, "A search cursor has nothing to write");
    m_onRow = false;
    m_ended = true;
    if (m_widening && !m_widened)
        throw givenUp();
    try {
        writeBack();
        if (m_widened)
            m_widened->finish();
        else
            m_file->sync();
    } catch (const AppError&) {
        // Tried once. A widened table is put in place whole or not at all: the old one stays.
        m_dirtyFirst = m_dirtyEnd = 0;
        m_widened.reset();
        throw;
    }
}

void TableCursor::commit() {
    if (m_mode != Mode::Update)
        throw hostError(hosterr::NotSupported, "A search cursor has nothing to write");
    if (!m_ended)
        flush();
    if (!m_widening)
        return;
    // Tried once: after a failure the old table stays.
    const std::shared_ptr<dbf::WidenedTable> widened = std::move(m_widened);
    if (!widened)
        throw givenUp();
    widened->commit();
}

AppError TableCursor::givenUp() const {
    return hostError(hosterr::NotSupported,
                     "The pass over " + m_schema.dbfPath +
                         " failed or was committed already: the table was left as it was");
}

}  // namespace fz::gis

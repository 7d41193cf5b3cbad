// The reader over libmdb. libmdb finds the tables, their columns and their rows; each row is cracked
// into fields so that NULL is told apart from an empty text, and texts are decoded here from their
// stored bytes, long values followed through libmdb, so that they come back as they were written.
#include "platform/jet/jet_database.h"

#include <mdbtools.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>

#include "platform/jet/jet_errors.h"
#include "platform/jet/jet_query.h"
#include "platform/jet/jet_text.h"
#include "platform/sys/text_case.h"

namespace fz::jet {
namespace {

constexpr const char* kEngineSource = "DAO.DBEngine";
constexpr const char* kDatabaseSource = "DAO.Database";
constexpr const char* kRecordsetSource = "DAO.Recordset";
constexpr size_t kPageSize = 4096;
constexpr size_t kMemoHeader = 12;
// A memo's header says where its text lies: inline after the header, or on one page of its own.
constexpr uint32_t kMemoInline = 0x80000000u;
constexpr uint32_t kMemoOnOnePage = 0x40000000u;
constexpr uint32_t kMemoKindMask = 0xC0000000u;

// libmdb tells what it finds wrong in a file on standard error, where it would mix with the host's
// output; we report a damaged file ourselves, so its lines go nowhere while it reads.
class QuietLibmdb {
  public:
    QuietLibmdb() : m_saved(stderr), m_sink(std::fopen("/dev/null", "w")) {
        if (m_sink != nullptr) {
            stderr = m_sink;
        }
    }
    ~QuietLibmdb() {
        if (m_sink != nullptr) {
            stderr = m_saved;
            std::fclose(m_sink);
        }
    }
    QuietLibmdb(const QuietLibmdb&) = delete;
    QuietLibmdb& operator=(const QuietLibmdb&) = delete;

  private:
    FILE* m_saved;
    FILE* m_sink;
};

using Row = std::vector<Value>;
using Bytes = std::vector<uint8_t>;

uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// A dynaset over rows read when it was opened; the text table is small and read once.
class SnapshotRecordset : public Recordset {
  public:
    SnapshotRecordset(std::vector<Row> rows, int fieldCount)
        : m_rows(std::move(rows)), m_fieldCount(fieldCount) {}

    bool eof() const override {
        checkOpen();
        return m_current >= m_rows.size();
    }
    int fieldCount() const override {
        checkOpen();
        return m_fieldCount;
    }
    Value field(int position) const override {
        if (eof()) {
            throw engineError(jeterr::NoCurrentRecord, kRecordsetSource);
        }
        if (position < 0 || position >= m_fieldCount) {
            throw engineError(jeterr::ItemNotFound, kRecordsetSource);
        }
        return m_rows[m_current][static_cast<size_t>(position)];
    }
    void moveNext() override {
        if (eof()) {
            throw engineError(jeterr::NoCurrentRecord, kRecordsetSource);
        }
        ++m_current;
    }
    void close() override {
        m_closed = true;
        m_rows.clear();
    }

  private:
    void checkOpen() const {
        if (m_closed) {
            throw engineError(jeterr::ObjectInvalid, kRecordsetSource);
        }
    }

    std::vector<Row> m_rows;
    int m_fieldCount;
    size_t m_current = 0;
    bool m_closed = false;
};

struct TableDefDeleter {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using TablePtr = std::unique_ptr<MdbTableDef, TableDefDeleter>;

// libmdb reads a table whose page map it could not read, then follows the missing map when its
// rows are fetched: such a table is damaged before any row is read.
TablePtr readTable(MdbCatalogEntry& entry) {
    TablePtr table(mdb_read_table(&entry));
    if (table && (table->usage_map == nullptr || table->map_sz == 0)) {
        table.reset();
    }
    return table;
}

// The catalog is itself a table, on page 2, which mdb_read_catalog reads without that check.
bool catalogReadable(MdbHandle* handle) {
    MdbCatalogEntry entry{};
    entry.mdb = handle;
    std::strcpy(entry.object_name, "MSysObjects");
    entry.object_type = MDB_TABLE;
    entry.table_pg = 2;
    return readTable(entry) != nullptr;
}

MdbColumn* columnAt(MdbTableDef* table, size_t i) {
    return static_cast<MdbColumn*>(g_ptr_array_index(table->columns, static_cast<guint>(i)));
}

bool isNumber(int type) {
    return type == MDB_BYTE || type == MDB_INT || type == MDB_LONGINT || type == MDB_FLOAT ||
           type == MDB_DOUBLE;
}

bool greater(const Value& a, const Value& b) {
    const auto number = [](const Value& v) {
        return std::holds_alternative<int64_t>(v) ? static_cast<double>(std::get<int64_t>(v))
                                                  : std::get<double>(v);
    };
    if (std::holds_alternative<int64_t>(a) && std::holds_alternative<int64_t>(b)) {
        return std::get<int64_t>(a) > std::get<int64_t>(b);
    }
    return number(a) > number(b);
}

class MdbDatabase : public Database {
  public:
    MdbDatabase(MdbHandle* handle, std::string path) : m_handle(handle), m_path(std::move(path)) {}
    ~MdbDatabase() override { close(); }
    MdbDatabase(const MdbDatabase&) = delete;
    MdbDatabase& operator=(const MdbDatabase&) = delete;

    std::unique_ptr<Recordset> openRecordset(const std::string& sql) override {
        handle();
        const QuietLibmdb quiet;
        const Query query = parseQuery(sql);
        TablePtr table = openTable(query.table);
        if (!table) {
            throw engineError(jeterr::InputTableNotFound, kDatabaseSource, query.table);
        }
        std::vector<size_t> positions;
        int unknown = 0;
        for (const std::string& name : query.columns) {
            const auto position = findColumn(table.get(), name);
            unknown += position ? 0 : 1;
            positions.push_back(position.value_or(0));
        }
        if (unknown > 0) {
            throw engineError(jeterr::TooFewParameters, kDatabaseSource, std::to_string(unknown));
        }

        std::vector<Row> rows;
        if (query.kind == Query::Kind::Max) {
            if (!isNumber(columnAt(table.get(), positions[0])->col_type)) {
                throw engineError(jeterr::NotSupported, kDatabaseSource);
            }
            Value highest;
            scan(table.get(), [&](const std::vector<MdbField>& fields) {
                const Value v = cellValue(table.get(), fields, positions[0]);
                if (!std::holds_alternative<std::monostate>(v) &&
                    (std::holds_alternative<std::monostate>(highest) || greater(v, highest))) {
                    highest = v;
                }
            });
            rows.push_back({highest});
        } else {
            scan(table.get(), [&](const std::vector<MdbField>& fields) {
                Row row;
                for (size_t position : positions) {
                    row.push_back(cellValue(table.get(), fields, position));
                }
                rows.push_back(std::move(row));
            });
        }
        return std::make_unique<SnapshotRecordset>(std::move(rows), static_cast<int>(positions.size()));
    }

    TableDef tableDef(const std::string& name) override {
        handle();
        const QuietLibmdb quiet;
        TablePtr table = openTable(name);
        if (!table) {
            throw engineError(jeterr::ItemNotFound, kDatabaseSource);
        }
        TableDef def{table->name, {}};
        for (size_t i = 0; i < table->num_cols; ++i) {
            def.fieldNames.emplace_back(columnAt(table.get(), i)->name);
        }
        return def;
    }

    void close() override {
        if (m_handle != nullptr) {
            mdb_close(m_handle);
            m_handle = nullptr;
        }
    }

  private:
    MdbHandle* handle() const {
        if (m_handle == nullptr) {
            throw engineError(jeterr::ObjectInvalid, kDatabaseSource);
        }
        return m_handle;
    }

    [[noreturn]] void corrupt() const { throw engineError(jeterr::CorruptFile, kDatabaseSource, m_path); }

    // The table of that name, matched without regard to case as the engine matches names; none when
    // the catalog has no such table.
    TablePtr openTable(const std::string& name) const {
        MdbHandle* mdb = handle();
        for (guint i = 0; i < mdb->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (entry->object_type == MDB_TABLE && sys::sameIgnoringCase(entry->object_name, name)) {
                TablePtr table = readTable(*entry);
                if (!table || !mdb_read_columns(table.get())) {
                    corrupt();
                }
                return table;
            }
        }
        return nullptr;
    }

    static std::optional<size_t> findColumn(MdbTableDef* table, const std::string& name) {
        for (size_t i = 0; i < table->num_cols; ++i) {
            if (sys::sameIgnoringCase(columnAt(table, i)->name, name)) {
                return i;
            }
        }
        return std::nullopt;
    }

    template <class OnRow>
    void scan(MdbTableDef* table, OnRow onRow) const {
        std::vector<MdbField> fields(table->num_cols);
        mdb_rewind_table(table);
        while (mdb_fetch_row(table)) {
            int start = 0;
            size_t length = 0;
            if (mdb_find_row(m_handle, static_cast<int>(table->cur_row) - 1, &start, &length) != 0 ||
                mdb_crack_row(table, start & 0x1FFF, length, fields.data()) < 0) {
                corrupt();
            }
            onRow(fields);
        }
    }

    Bytes fieldBytes(const MdbField& field) const {
        if (field.start < 0 || field.siz < 0 ||
            static_cast<size_t>(field.start) + static_cast<size_t>(field.siz) > kPageSize) {
            corrupt();
        }
        const uint8_t* begin = m_handle->pg_buf + field.start;
        return Bytes(begin, begin + field.siz);
    }

    Bytes longValueRow(uint32_t pointer) const {
        void* buffer = nullptr;
        int offset = 0;
        size_t length = 0;
        if (mdb_find_pg_row(m_handle, static_cast<int>(pointer), &buffer, &offset, &length) != 0 ||
            static_cast<size_t>(offset) + length > kPageSize) {
            corrupt();
        }
        const auto* begin = static_cast<const uint8_t*>(buffer) + offset;
        return Bytes(begin, begin + length);
    }

    // A long text: in its row, on one long-value page, or in a chain of them.
    std::string memoText(const Bytes& field) const {
        if (field.size() < kMemoHeader) {
            corrupt();
        }
        const uint32_t header = le32(field.data());
        const size_t length = header & ~kMemoKindMask;
        Bytes bytes;
        if ((header & kMemoKindMask) == kMemoInline) {
            bytes.assign(field.begin() + kMemoHeader, field.end());
        } else if ((header & kMemoKindMask) == kMemoOnOnePage) {
            bytes = longValueRow(le32(field.data() + 4));
        } else if ((header & kMemoKindMask) == 0) {
            uint32_t pointer = le32(field.data() + 4);
            for (size_t links = 0; bytes.size() < length && pointer != 0 && links <= length; ++links) {
                const Bytes row = longValueRow(pointer);
                if (row.size() < 4) {
                    corrupt();
                }
                pointer = le32(row.data());
                bytes.insert(bytes.end(), row.begin() + 4, row.end());
            }
        } else {
            corrupt();
        }
        if (bytes.size() < length) {
            corrupt();
        }
        return decodeText(bytes.data(), length);
    }

    Value cellValue(MdbTableDef* table, const std::vector<MdbField>& fields, size_t position) const {
        const MdbField& field = fields[position];
        if (field.is_null) {
            return {};
        }
        const MdbColumn* column = columnAt(table, position);
        const Bytes bytes = fieldBytes(field);
        const auto need = [&](size_t size) {
            if (bytes.size() < size) {
                corrupt();
            }
        };
        switch (column->col_type) {
            case MDB_BYTE:
                need(1);
                return int64_t{bytes[0]};
            case MDB_INT:
                need(2);
                return int64_t{static_cast<int16_t>(bytes[0] | bytes[1] << 8)};
            case MDB_LONGINT:
                need(4);
                return int64_t{static_cast<int32_t>(le32(bytes.data()))};
            case MDB_FLOAT: {
                need(4);
                const uint32_t raw = le32(bytes.data());
                float f = 0;
                std::memcpy(&f, &raw, sizeof f);
                return double{f};
            }
            case MDB_DOUBLE: {
                need(8);
                const uint64_t raw = le32(bytes.data()) | static_cast<uint64_t>(le32(bytes.data() + 4)) << 32;
                double d = 0;
                std::memcpy(&d, &raw, sizeof d);
                return d;
            }
            case MDB_TEXT:
                return decodeText(bytes.data(), bytes.size());
            case MDB_MEMO:
                return memoText(bytes);
            default:
                throw engineError(jeterr::NotSupported, kDatabaseSource);
        }
    }

    MdbHandle* m_handle;
    std::string m_path;
};

// Only Jet 4 files are taken: their texts are the UTF-16 that the decoding above expects.
bool isJet4(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char page[0x15] = {};
    if (!in.read(page, sizeof page)) {
        return false;
    }
    return page[0] == 0 && std::memcmp(page + 4, "Standard Jet DB", 15) == 0 && page[0x14] == 1;
}

}  // namespace

std::unique_ptr<Database> openDatabase(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        throw engineError(errno == ENOENT || errno == ENOTDIR ? jeterr::FileNotFound : jeterr::CannotOpenFile,
                          kEngineSource, path);
    }
    if (!S_ISREG(status.st_mode) || ::access(path.c_str(), R_OK) != 0) {
        throw engineError(jeterr::CannotOpenFile, kEngineSource, path);
    }
    if (!isJet4(path)) {
        throw engineError(jeterr::UnrecognizedFormat, kEngineSource, path);
    }
    const QuietLibmdb quiet;
    MdbHandle* handle = mdb_open(path.c_str(), MDB_NOFLAGS);
    if (handle == nullptr) {
        throw engineError(jeterr::UnrecognizedFormat, kEngineSource, path);
    }
    if (!catalogReadable(handle) || mdb_read_catalog(handle, MDB_TABLE) == nullptr) {
        mdb_close(handle);
        throw engineError(jeterr::UnrecognizedFormat, kEngineSource, path);
    }
    return std::make_unique<MdbDatabase>(handle, path);
}

}  // namespace fz::jet

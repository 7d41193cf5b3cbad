#include "metadata/metadata_store.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "base/app_error.h"
#include "metadata/fzy_fields.h"
#include "platform/sys/paths.h"

namespace fz {

namespace {

std::string metadataPath(const LayerLocation& location) {
    return sys::joinPath(location.directory, location.shapefileName + ".fzy");
}

// One lock per layer, on a hidden file of its own beside the shapefile: the table and the metadata
// file are both replaced whole at times, so a lock on either would stay with the version replaced.
// The file stays once made; removing it would let a waiting run lock a file that no one else sees.
std::string layerLockPath(const LayerLocation& location) {
    return sys::joinPath(location.directory, "." + location.shapefileName + ".fz-lock");
}

sys::FileLock lockLayer(const LayerLocation& location) {
    std::optional<sys::FileLock> lock = sys::FileLock::tryFor(layerLockPath(location), kLayerLockPatience);
    if (!lock)
        throw AppError(errc::PermissionDenied, kComponentName,
                       runtimeErrorDescription(errc::PermissionDenied) + ": the layer " +
                           location.shapefileName + " in " + location.directory +
                           " is being worked on by another run; try again once it has ended");
    return std::move(*lock);
}

std::string temporaryPath(const LayerLocation& location) {
    return sys::joinPath(location.directory, location.shapefileName + ".tmp");
}

void writeInt16At(sys::BinaryFile& file, int64_t offset, int16_t value) {
    std::string bytes;
    fzy::appendInt16(bytes, value);
    file.write(offset, bytes);
}

int32_t recordCount(const fzy::MetadataHeader& header) {
    return int32_t{header.compositeCount} + int32_t{header.criterionCount};
}

}  // namespace

// What a removal brings together is not looked at again.
std::string shapefileNameOf(const std::string& layerName) {
    static constexpr std::string_view kShp = ".shp";
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = layerName.find(kShp); at != std::string::npos; at = layerName.find(kShp, from)) {
        result.append(layerName, from, at - from);
        from = at + kShp.size();
    }
    result.append(layerName, from);
    return result;
}

void MetadataStore::lock(LayerLocation& location) {
    location.shapefileName = shapefileNameOf(location.shapefileName);
    close();
    *this = MetadataStore{};
    if (location.directory.empty())
        throw runtimeError(errc::PathNotFound);
    m_layerLock = lockLayer(location);
    m_lockedPath = layerLockPath(location);
}

void MetadataStore::open(LayerLocation& location) {
    location.shapefileName = shapefileNameOf(location.shapefileName);
    // The lock of an earlier opening goes first, this process would otherwise wait for itself;
    // unless it was taken ahead for this very layer.
    std::optional<sys::FileLock> taken;
    if (m_layerLock && m_lockedPath == layerLockPath(location))
        taken = std::exchange(m_layerLock, std::nullopt);
    close();
    *this = MetadataStore{};
    // Without a chosen layer the name would fall into the root folder, which holds no layer's data.
    if (location.directory.empty())
        throw runtimeError(errc::PathNotFound);

    sys::FileLock lock = taken ? std::move(*taken) : lockLayer(location);
    sys::BinaryFile opened = sys::BinaryFile::openReadWrite(metadataPath(location));
    if (opened.length() >= fzy::kOldFileLength) {
        const fzy::MetadataHeader header = fzy::readHeaderStart(opened);
        m_openState = OpenState::Old;
        m_compositeCount = header.compositeCount;
        m_criterionCount = header.criterionCount;
        m_invalidCount = header.invalidCount;
    } else {
        opened.write(0, fzy::encodeHeaderStart(fzy::MetadataHeader{}));
        m_openState = OpenState::New;
    }
    m_file = std::move(opened);
    m_layerLock = std::move(lock);
    m_lockedPath = layerLockPath(location);
}

void MetadataStore::close() {
    // The lock goes once the file is closed, also when closing fails.
    const std::optional<sys::FileLock> lock = std::exchange(m_layerLock, std::nullopt);
    if (!m_file)
        return;
    sys::BinaryFile closing = std::move(*m_file);
    m_file.reset();
    if (closing.isOpen())
        closing.close();
}

bool MetadataStore::isOpen() const {
    return m_file && m_file->isOpen();
}

sys::BinaryFile& MetadataStore::file() {
    if (!isOpen())
        throw runtimeError(errc::BadFileNameOrNumber);
    return *m_file;
}

const sys::BinaryFile& MetadataStore::file() const {
    if (!isOpen())
        throw runtimeError(errc::BadFileNameOrNumber);
    return *m_file;
}

void MetadataStore::loadCounts() {
    const fzy::MetadataHeader header = fzy::readHeaderStart(file());
    m_compositeCount = header.compositeCount;
    m_criterionCount = header.criterionCount;
    m_invalidCount = header.invalidCount;
}

std::string MetadataStore::readText(int16_t count, int16_t position) const {
    return fzy::readTextAt(file(), count, position);
}

void MetadataStore::appendCriterion(const fzy::CriterionRecord& record) {
    appendRecord(fzy::encodeCriterionRecord(record), fzy::kCriterionCountOffset, m_criterionCount);
}

void MetadataStore::appendComposite(const fzy::CompositeRecord& record) {
    appendRecord(fzy::encodeCompositeRecord(record), fzy::kCompositeCountOffset, m_compositeCount);
}

void MetadataStore::appendRecord(const std::string& bytes, int64_t countOffset, int16_t& count) {
    sys::BinaryFile& opened = file();
    const int16_t counted = fzy::toInt16(int64_t{count} + 1);
    // A file that counts as new holds no more than the header, so its record goes to offset 23; a
    // second append on the same opening goes after the first instead of over it.
    const int64_t start = std::max(fzy::kFirstRecordOffset, opened.length());
    // Checked before anything is written, so a refused record leaves the file as it was.
    if (start + static_cast<int64_t>(bytes.size()) > fzy::kMaxFileLength)
        throw runtimeError(errc::Overflow);

    const int64_t lengthBefore = opened.length();
    try {
        opened.write(start, bytes);
        writeInt16At(opened, countOffset, counted);
    } catch (const AppError&) {
        // A record left uncounted would sit between the counted ones and the next append, which
        // the walk would then never reach.
        try {
            opened.truncate(lengthBefore);
        } catch (const AppError&) {
        }
        throw;
    }
    count = counted;
}

void MetadataStore::findCriterion(const std::string& attributeName,
                                  const std::function<void(const fzy::CriterionRecord&)>& found,
                                  int& stage) const {
    stage = 1;
    const sys::BinaryFile& opened = file();
    fzy::RecordWalk walk(opened, recordCount(fzy::readHeaderStart(opened)));
    while (walk.next()) {
        stage = 2;
        if (walk.record().type != fzy::kCriterionType)
            continue;
        fzy::FieldReader fields = walk.fieldsAfterFrame();
        fzy::CriterionRecord record;
        record.attributeName = fields.text();
        stage = 3;
        if (record.attributeName != attributeName) {
            stage = 7;
            continue;
        }
        record.shapeCode = fields.int16();
        record.aliasName = fields.text();
        record.a = fields.float64();
        record.b = fields.float64();
        record.c = fields.float64();
        record.d = fields.float64();
        stage = 4;
        record.directory = fields.text();
        stage = 5;
        record.shapefileName = fields.text();
        record.writtenAt = fields.float64();
        stage = 6;
        found(record);
        stage = 8;
    }
    stage = 9;
}

bool MetadataStore::findComposite(const std::string& attributeName,
                                  const std::function<void(const fzy::CompositeRecord&)>& found, int& stage) {
    if (attributeName.empty())
        return false;
    stage = 1;
    loadCounts();
    fzy::RecordWalk walk(file(), int32_t{m_compositeCount} + int32_t{m_criterionCount});
    while (walk.next()) {
        stage = 2;
        if (walk.record().type != fzy::kCompositeType)
            continue;
        fzy::FieldReader fields = walk.fieldsAfterFrame();
        fzy::CompositeRecord record;
        record.attributeName = fields.text();
        stage = 3;
        if (record.attributeName != attributeName)
            continue;
        record.compositeCode = fields.int16();
        record.aliasName = fields.text();
        record.extraText1 = fields.text();
        record.extraText2 = fields.text();
        stage = 4;
        record.firstAttribute = fields.text();
        record.firstDirectory = fields.text();
        record.firstShapefile = fields.text();
        stage = 5;
        record.secondAttribute = fields.text();
        record.secondDirectory = fields.text();
        record.secondShapefile = fields.text();
        record.writtenAt = fields.float64();
        stage = 6;
        found(record);
        return true;
    }
    stage = 7;
    return false;
}

void MetadataStore::markGone(const std::function<bool(const std::string& attributeName)>& stillThere,
                             int& stage) {
    stage = 1;
    sys::BinaryFile& opened = file();
    loadCounts();
    int16_t invalidCount = m_invalidCount;

    std::vector<fzy::RecordFrame> gone;
    fzy::RecordWalk walk(opened, int32_t{m_compositeCount} + int32_t{m_criterionCount});
    while (walk.next()) {
        stage = 2;
        if (!fzy::canBeMarked(walk.record().type))
            continue;
        const std::string name = walk.fieldsAfterFrame().text();
        stage = 3;
        if (!stillThere(name))
            gone.push_back(walk.record());
    }
    for (const fzy::RecordFrame& record : gone) {
        writeInt16At(opened, record.position - 1 + fzy::kTypeOffsetInRecord,
                     static_cast<int16_t>(record.type + fzy::kInvalidOffset));
        invalidCount = fzy::toInt16(int64_t{invalidCount} + 1);
        writeInt16At(opened, fzy::kInvalidCountOffset, invalidCount);
    }
}

bool MetadataStore::compactionDue() const {
    return fzy::readHeaderStart(file()).invalidCount > 0;
}

void MetadataStore::compact(const LayerLocation& location, int& stage) {
    const std::string fzyPath = metadataPath(location);
    const std::string tmpPath = temporaryPath(location);
    bool temporaryLeft = false;
    bool metadataClosed = false;
    stage = 0;
    try {
        sys::BinaryFile& opened = file();
        stage = 1;
        sys::BinaryFile temporary = sys::BinaryFile::create(tmpPath);
        temporaryLeft = true;
        std::string header = opened.read(0, std::min(fzy::kHeaderLength, opened.length()));
        header.resize(fzy::kHeaderLength, '\0');
        temporary.write(0, header);
        stage = 2;
        fzy::RecordWalk walk(opened, recordCount(fzy::readHeaderStart(opened)));
        stage = 3;

        int64_t end = fzy::kFirstRecordOffset;
        int64_t composites = 0;
        int64_t others = 0;
        while (walk.next()) {
            stage = 4;
            const fzy::RecordFrame& record = walk.record();
            if (fzy::isValidType(record.type)) {
                temporary.write(end, opened.read(record.position - 1, record.length));
                end += record.length;
                // Types other than 1 never come from this system; they are counted with the
                // CriterionRecords so that the walk still reaches every record kept.
                ++(record.type == fzy::kCompositeType ? composites : others);
                stage = 5;
            }
            stage = 6;
        }
        const int16_t compositeCount = fzy::toInt16(composites);
        const int16_t criterionCount = fzy::toInt16(others);
        writeInt16At(temporary, fzy::kCompositeCountOffset, compositeCount);
        writeInt16At(temporary, fzy::kCriterionCountOffset, criterionCount);
        writeInt16At(temporary, fzy::kInvalidCountOffset, 0);
        stage = 7;

        // The compacted file is whole on the disk before it takes the metadata file's place.
        temporary.sync();
        temporary.close();
        metadataClosed = true;
        opened.close();
        stage = 8;
        stage = 9;
        sys::replaceFile(tmpPath, fzyPath);
        temporaryLeft = false;
        stage = 10;
        m_file = sys::BinaryFile::openReadWrite(fzyPath);
        m_compositeCount = compositeCount;
        m_criterionCount = criterionCount;
        m_invalidCount = 0;
    } catch (const AppError&) {
        // The metadata file was only ever replaced whole: go on with whichever one is in place.
        try {
            if (temporaryLeft)
                sys::removeFile(tmpPath);
        } catch (const AppError&) {
        }
        try {
            if (metadataClosed) {
                if (!m_file->isOpen())
                    m_file = sys::BinaryFile::openReadWrite(fzyPath);
                loadCounts();
            }
        } catch (const AppError&) {
        }
        throw;
    }
}

}  // namespace fz

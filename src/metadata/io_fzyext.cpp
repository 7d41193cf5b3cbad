/*
 * Keeps one metadata file open in a module-wide state, appends criterion records to it, looks
 * records up by attribute name for the metadata window, and weeds out those whose attribute has
 * left the layer. Opening comes first, since the operations on the file raise an error without an
 * open handle. Reading walks as many records as the header counts say. The sweep asks the host map
 * about each name, marks what is gone and hands over to compaction, which swaps in a smaller file
 * and a new handle. Lookups, sweep and compaction report errors in a message; opening and
 * appending throw to the caller.
 */
#include "metadata/io_fzyext.h"

#include <algorithm>
#include <vector>

#include "base/app_error.h"
#include "host/project.h"
#include "metadata/fzy_fields.h"
#include "metadata/fzy_format.h"
#include "metadata/metadata_texts.h"
#include "metadata/metadata_window.h"
#include "metadata/stage_message.h"
#include "platform/sys/locale.h"
#include "platform/sys/paths.h"

namespace fz {

namespace {

// The counts are copies of the header fields, so code that changes the header must bring them up
// to date or reload them with loadCounts.
FzyModuleState g_state;

// A missing handle and a closed one raise the same error. The closed case matters after a
// compaction that could not reopen the file.
sys::BinaryFile& openFile() {
    if (!g_state.file || !g_state.file->isOpen())
        throw runtimeError(errc::BadFileNameOrNumber);
    return *g_state.file;
}

// Every ".shp", left to right; what a removal brings together is not looked at again.
std::string withoutShp(const std::string& name) {
    static constexpr std::string_view kShp = ".shp";
    std::string result;
    std::size_t from = 0;
    // Searching resumes behind the removed piece: "a.shp.shp" becomes "a", but ".s.shphp" becomes
    // ".shp" and stays so. The match is case-sensitive, so "A.SHP" is kept whole.
    for (std::size_t at = name.find(kShp); at != std::string::npos; at = name.find(kShp, from)) {
        result.append(name, from, at - from);
        from = at + kShp.size();
    }
    result.append(name, from);
    return result;
}

// The extension is added, not exchanged: "roads" gives "roads.fzy", while "roads.shp" would give
// "roads.shp.fzy". Callers therefore pass the name already stripped.
std::string metadataPath(const std::string& directory, const std::string& shapefileName) {
    return sys::joinPath(directory, shapefileName + ".fzy");
}

std::string temporaryPath(const std::string& directory, const std::string& shapefileName) {
    return sys::joinPath(directory, shapefileName + ".tmp");
}

// The offset is 0-based, unlike the 1-based record positions of the walk, which need 1 subtracted
// first.
void writeInt16At(sys::BinaryFile& file, int64_t offset, int16_t value) {
    std::string bytes;
    fzy::appendInt16(bytes, value);
    file.write(offset, bytes);
}

// Marked records are still included, because marking changes a record's type and not these two
// counts. The sum is 32-bit as it can pass the 16-bit range: 20,000 + 20,000 is 40,000.
int32_t recordCount(const fzy::MetadataHeader& header) {
    return int32_t{header.compositeCount} + int32_t{header.criterionCount};
}

void loadCounts(const sys::BinaryFile& file) {
    const fzy::MetadataHeader header = fzy::readHeaderStart(file);
    g_state.compositeCount = header.compositeCount;
    g_state.criterionCount = header.criterionCount;
    g_state.invalidCount = header.invalidCount;
}

}  // namespace

// The reference is to the live state, so what it shows changes with later operations.
const FzyModuleState& fzy_io_state() {
    return g_state;
}

void fzy_io_open(const std::string& directory, std::string& shapefileName) {
    shapefileName = withoutShp(shapefileName);
    // Reset ahead of the checks, so an opening that fails leaves no file and zero counts rather
    // than those of the previous layer.
    g_state = FzyModuleState{};
    // Without a chosen layer the name would fall into the root folder, which holds no layer's data.
    if (directory.empty())
        throw runtimeError(errc::PathNotFound);

    sys::BinaryFile file = sys::BinaryFile::openReadWrite(metadataPath(directory, shapefileName));
    if (file.length() >= fzy::kOldFileLength) {
        g_state.openState = FzyOpenState::Old;
        loadCounts(file);
    } else {
        // Covers offsets 0 to 7 with the format mark and three zero counts. An empty file is then
        // 8 bytes long, yet its first record still goes to offset 23.
        file.write(0, fzy::encodeHeaderStart(fzy::MetadataHeader{}));
        g_state.openState = FzyOpenState::New;
    }
    g_state.file = std::move(file);
}

void fzy_io_close() {
    if (!g_state.file)
        return;
    // The handle leaves the state before it is closed, so the module counts as closed even if
    // close() throws, and a second call does nothing.
    sys::BinaryFile file = std::move(*g_state.file);
    g_state.file.reset();
    if (file.isOpen())
        file.close();
}

std::string fzy_io_readtext(int16_t count, int16_t position) {
    return fzy::readTextAt(openFile(), count, position);
}

void fzy_io_writenumber(const std::string& attributeName, const std::string& aliasName, int16_t shapeCode,
                        double a, double b, double c, double d, const std::string& directory,
                        const std::string& shapefileName) {
    sys::BinaryFile& file = openFile();
    // Worked out before any write: at 32,767 records the next one raises Overflow while the file
    // is still untouched.
    const int16_t criterionCount = fzy::toInt16(int64_t{g_state.criterionCount} + 1);
    const std::string record = fzy::encodeCriterionRecord(
        {attributeName, shapeCode, aliasName, a, b, c, d, directory, shapefileName, sys::now()});
    // A file that counts as new holds no more than the header, so its record goes to offset 23; a
    // second append on the same opening goes after the first instead of over it.
    const int64_t start = std::max(fzy::kFirstRecordOffset, file.length());
    // Checked before anything is written, so a refused record leaves the file as it was.
    if (start + static_cast<int64_t>(record.size()) > fzy::kMaxFileLength)
        throw runtimeError(errc::Overflow);

    const int64_t originalLength = file.length();
    try {
        // The count goes in after the record, so the header never announces a record whose write
        // has failed.
        file.write(start, record);
        writeInt16At(file, fzy::kCriterionCountOffset, criterionCount);
    } catch (const AppError&) {
        // A record left uncounted would sit between the counted ones and the next append, which
        // the walk would then never reach.
        try {
            // A failure to cut the file back is swallowed so that the caller gets the original
            // write error.
            file.truncate(originalLength);
        } catch (const AppError&) {
        }
        throw;
    }
    // Reached only when both writes succeeded, which keeps the cached count equal to the one in
    // the header.
    g_state.criterionCount = criterionCount;
}

// The walk goes on after a match, so a later record of the same name replaces the text in the
// window. If the walk fails after a match, the message appears and the result is still true.
bool fzy_io_numberinfo(const std::string& attributeName) {
    bool found = false;
    int debug = 0;
    try {
        // The stage number goes into the error message and tells how far the lookup got before it
        // failed.
        debug = 1;
        const sys::BinaryFile& file = openFile();
        fzy::RecordWalk walk(file, recordCount(fzy::readHeaderStart(file)));
        while (walk.next()) {
            debug = 2;
            // The exact comparison passes over composites (1) and also marked criteria, whose type
            // has become 12.
            if (walk.record().type != fzy::kCriterionType)
                continue;
            // The reader moves forward field by field, so the calls below must keep the order in
            // which the record was encoded.
            fzy::FieldReader fields = walk.fieldsAfterFrame();
            fzy::CriterionRecord record;
            record.attributeName = fields.text();
            debug = 3;
            if (record.attributeName != attributeName) {
                debug = 7;
                continue;
            }
            record.shapeCode = fields.int16();
            record.aliasName = fields.text();
            record.a = fields.float64();
            record.b = fields.float64();
            record.c = fields.float64();
            record.d = fields.float64();
            debug = 4;
            record.directory = fields.text();
            debug = 5;
            record.shapefileName = fields.text();
            record.writtenAt = fields.float64();
            debug = 6;
            metadataWindow().setText(criterionText(record, metadataTexts()));
            found = true;
            debug = 8;
        }
        debug = 9;
    } catch (const AppError& e) {
        showStageError(e, " fzy_io_numberinfo Debug=", debug);
    }
    return found;
}

// Stops at the first match, unlike fzy_io_numberinfo. An empty name is turned away before the file
// is touched, so it gives no error message even with nothing open.
bool fzy_io_recordinfo(const std::string& attributeName) {
    if (attributeName.empty())
        return false;
    int debug = 0;
    try {
        debug = 1;
        const sys::BinaryFile& file = openFile();
        loadCounts(file);
        fzy::RecordWalk walk(file, int32_t{g_state.compositeCount} + int32_t{g_state.criterionCount});
        while (walk.next()) {
            debug = 2;
            // A marked composite has type 11 and is passed over here.
            if (walk.record().type != fzy::kCompositeType)
                continue;
            fzy::FieldReader fields = walk.fieldsAfterFrame();
            fzy::CompositeRecord record;
            record.attributeName = fields.text();
            debug = 3;
            if (record.attributeName != attributeName)
                continue;
            record.compositeCode = fields.int16();
            record.aliasName = fields.text();
            record.extraText1 = fields.text();
            record.extraText2 = fields.text();
            debug = 4;
            record.firstAttribute = fields.text();
            record.firstDirectory = fields.text();
            record.firstShapefile = fields.text();
            debug = 5;
            record.secondAttribute = fields.text();
            record.secondDirectory = fields.text();
            record.secondShapefile = fields.text();
            record.writtenAt = fields.float64();
            debug = 6;
            metadataWindow().setText(compositeText(record, metadataTexts()));
            return true;
        }
        debug = 7;
    } catch (const AppError& e) {
        showStageError(e, " fzy_io_recordinfo Debug=", debug);
    }
    return false;
}

// The answer is false in one case: the layer was found and none of its fields bears exactly this
// name. The errors thrown inside end in the catch below, which shows them and answers true.
bool fzy_io_check(const std::string& attributeName, const std::string& layerName) {
    int debug = 0;
    try {
        debug = 1;
        if (!HostApplication)
            throw runtimeError(errc::ObjectNotSet);
        const auto document = HostApplication->document();
        if (!document)
            throw runtimeError(errc::ObjectNotSet);
        const auto map = document->focusMap();
        if (!map)
            throw runtimeError(errc::ObjectNotSet);
        std::shared_ptr<host::Layer> chosen;
        const int32_t layerCount = map->layerCount();
        // The first layer with the name ends the search; a later one of the same name is not
        // looked at. Null layers are skipped.
        for (int32_t i = 0; i < layerCount && !chosen; ++i) {
            auto layer = map->layer(i);
            if (layer && layer->name() == layerName)
                chosen = std::move(layer);
        }
        // Nothing says the attribute is gone when the layer is not in the map.
        if (!chosen)
            return true;

        debug = 2;
        // A layer of the right name that is no feature layer has no attributes to ask about; that
        // counts as an error, so its records are kept.
        const auto featureLayer = com::query<host::FeatureLayer>(chosen);
        if (!featureLayer)
            throw runtimeError(errc::TypeMismatch);
        const auto featureClass = featureLayer->featureClass();
        if (!featureClass)
            throw runtimeError(errc::ObjectNotSet);
        const auto fields = featureClass->fields();
        if (!fields)
            throw runtimeError(errc::ObjectNotSet);

        debug = 3;
        const int32_t fieldCount = fields->fieldCount();
        for (int32_t i = 0; i < fieldCount; ++i) {
            const auto field = fields->field(i);
            if (field && field->name() == attributeName)
                return true;
        }
        return false;
    } catch (const AppError& e) {
        showStageError(e, " fzy_io_check Debug=", debug);
        // A failing host proves nothing about the attribute: keep the record.
        return true;
    }
}

// The shapefile name also serves as the layer name in the map. It must be the stripped name that
// fzy_io_open left behind, since compaction builds its paths from it.
void fzy_io_valid(const std::string& shapefileName, const std::string& directory) {
    int debug = 0;
    try {
        debug = 1;
        sys::BinaryFile& file = openFile();
        loadCounts(file);
        int16_t invalidCount = g_state.invalidCount;

        // Marks are written once the whole walk has gone through, so that a damaged file is left as it was.
        std::vector<fzy::RecordFrame> gone;
        fzy::RecordWalk walk(file, int32_t{g_state.compositeCount} + int32_t{g_state.criterionCount});
        while (walk.next()) {
            debug = 2;
            // Types 1 and 2 pass. A type 11 is marked already, and a type -5 would become 5, which
            // still reads as valid.
            if (!fzy::canBeMarked(walk.record().type))
                continue;
            // The name is the first field after the frame in both kinds of record, so one read
            // serves for either.
            const std::string name = walk.fieldsAfterFrame().text();
            debug = 3;
            if (!fzy_io_check(name, shapefileName))
                gone.push_back(walk.record());
        }
        for (const fzy::RecordFrame& record : gone) {
            // A record at offset 23 has position 24, so its type lies at 24 - 1 + 2 = 25. The
            // length stays as it was, which lets later walks step over the marked record.
            writeInt16At(file, record.position - 1 + fzy::kTypeOffsetInRecord,
                         static_cast<int16_t>(record.type + fzy::kInvalidOffset));
            invalidCount = fzy::toInt16(int64_t{invalidCount} + 1);
            writeInt16At(file, fzy::kInvalidCountOffset, invalidCount);
        }

        // Asked of the file and not of the list above, so marks left by an earlier run lead to
        // compaction even when nothing new is gone.
        if (fzy::readHeaderStart(file).invalidCount > 0)
            fzy_io_compressfzy(shapefileName, directory);
    } catch (const AppError& e) {
        showStageError(e, " fzy_io_valid Debug=", debug);
    }
}

// Copies the valid records into a temporary file and puts that in place of the metadata file. The
// directory and name must be those of the open file, because records are read through its handle
// but the replacement goes by path.
void fzy_io_compressfzy(const std::string& shapefileName, const std::string& directory) {
    const std::string fzyPath = metadataPath(directory, shapefileName);
    const std::string tmpPath = temporaryPath(directory, shapefileName);
    // These two flags tell the catch block what to undo: whether a temporary file remains to be
    // removed, and whether the handle may need reopening.
    bool temporaryLeft = false;
    bool metadataClosed = false;
    int debug = 0;
    try {
        sys::BinaryFile& file = openFile();
        debug = 1;
        sys::BinaryFile temporary = sys::BinaryFile::create(tmpPath);
        temporaryLeft = true;
        // Carries over the header bytes behind the counts too. A file of 8 bytes is filled up with
        // 15 zeros so that records can start at offset 23.
        std::string header = file.read(0, std::min(fzy::kHeaderLength, file.length()));
        header.resize(fzy::kHeaderLength, '\0');
        temporary.write(0, header);
        debug = 2;
        fzy::RecordWalk walk(file, recordCount(fzy::readHeaderStart(file)));
        debug = 3;

        int64_t end = fzy::kFirstRecordOffset;
        int64_t composites = 0;
        int64_t others = 0;
        while (walk.next()) {
            debug = 4;
            const fzy::RecordFrame& record = walk.record();
            if (fzy::isValidType(record.type)) {
                // Copied byte for byte, closing the gaps: with lengths 60, 50 (marked) and 70, the
                // kept records start at 23 and 83, and the file ends at 153.
                temporary.write(end, file.read(record.position - 1, record.length));
                end += record.length;
                // Types other than 1 never come from this system; they are counted with the
                // CriterionRecords so that the walk still reaches every record kept.
                ++(record.type == fzy::kCompositeType ? composites : others);
                debug = 5;
            }
            debug = 6;
        }
        const int16_t compositeCount = fzy::toInt16(composites);
        const int16_t criterionCount = fzy::toInt16(others);
        // Overwrites the old counts copied with the header, which still included the marked
        // records.
        writeInt16At(temporary, fzy::kCompositeCountOffset, compositeCount);
        writeInt16At(temporary, fzy::kCriterionCountOffset, criterionCount);
        writeInt16At(temporary, fzy::kInvalidCountOffset, 0);
        debug = 7;

        // The compacted file is whole on the disk before it takes the metadata file's place.
        temporary.sync();
        temporary.close();
        // Set before the close, so that a close() that throws also leads to the reopening check
        // below.
        metadataClosed = true;
        file.close();
        debug = 8;
        debug = 9;
        sys::replaceFile(tmpPath, fzyPath);
        // The temporary file now is the metadata file; from here on the cleanup must not look for
        // it.
        temporaryLeft = false;
        debug = 10;
        g_state.file = sys::BinaryFile::openReadWrite(fzyPath);
        g_state.compositeCount = compositeCount;
        g_state.criterionCount = criterionCount;
        g_state.invalidCount = 0;
    } catch (const AppError& e) {
        // The metadata file was only ever replaced whole: go on with whichever one is in place.
        try {
            if (temporaryLeft)
                sys::removeFile(tmpPath);
        } catch (const AppError&) {
        }
        try {
            if (metadataClosed) {
                // A failed close may have left the handle open; it is then kept. If reopening
                // fails, the state holds a closed handle and the next use raises the error in
                // openFile.
                if (!g_state.file->isOpen())
                    g_state.file = sys::BinaryFile::openReadWrite(fzyPath);
                loadCounts(*g_state.file);
            }
        } catch (const AppError&) {
        }
        showStageError(e, " fzy_io_compressfzy Debug=", debug);
    }
}

// The text shown is what the last matching lookup put into the window, so a lookup should come
// first.
void fzy_io_show() {
    metadataWindow().showModal();
}

}  // namespace fz

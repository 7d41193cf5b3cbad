// The criterion metadata file of one layer, open from open() to close(): one file at a time, with
// the header counts kept as the file has them. Every failure is an AppError; the stage the
// longer operations had reached is left in their stage argument for the caller's report.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "metadata/fzy_format.h"
#include "platform/sys/binary_file.h"
#include "platform/sys/file_lock.h"

namespace fz {

// Where a layer's metadata file lies: the layer's data directory and the layer's name, ".shp"
// removed once the file was opened; the file is directory/shapefileName.fzy.
struct LayerLocation {
    std::string directory;
    std::string shapefileName;
};

// A layer's name as its metadata file and records name it: every ".shp" removed, left to right.
std::string shapefileNameOf(const std::string& layerName);

// How long an opening waits for another run on the same layer to end before it is refused.
inline constexpr std::chrono::milliseconds kLayerLockPatience{3000};

class MetadataStore {
  public:
    enum class OpenState { New, Old };

    // Opens the file of location, creating it when missing. Every ".shp" is removed from
    // location.shapefileName first, in the caller's variable too. A file shorter than 24 bytes gets
    // a fresh header and counts as new.
    // The opening holds the layer's lock until close(): whatever a run does to the layer's table
    // and metadata file between the two happens while no other run works on the layer. A layer
    // still held by another run after kLayerLockPatience is refused (Permission denied, 70).
    void open(LayerLocation& location);
    // Takes the layer's lock ahead of the opening, for a run that reads the layer before it may
    // write anything: open() on the same layer keeps it, close() lets it go. ".shp" is removed as
    // open() removes it, and a layer held too long is refused as open() refuses it.
    void lock(LayerLocation& location);
    // Closes the file and lets the layer's lock go; nothing happens when none is open.
    void close();

    bool isOpen() const;
    OpenState openState() const { return m_openState; }
    int16_t compositeCount() const { return m_compositeCount; }
    int16_t criterionCount() const { return m_criterionCount; }

    // count bytes from a 1-based position of the open file, as text.
    std::string readText(int16_t count, int16_t position) const;

    // Appends the record. The file is left as it was when the record would pass the file's
    // 32,766-byte limit (Overflow, 6) or when a write fails.
    void appendCriterion(const fzy::CriterionRecord& record);
    // The same for a CompositeRecord.
    void appendComposite(const fzy::CompositeRecord& record);

    // Hands every valid CriterionRecord named attributeName to found, in file order.
    void findCriterion(const std::string& attributeName,
                       const std::function<void(const fzy::CriterionRecord&)>& found, int& stage) const;
    // The first valid CompositeRecord named attributeName, handed to found; an empty name finds
    // nothing without reading. True when one was found.
    bool findComposite(const std::string& attributeName,
                       const std::function<void(const fzy::CompositeRecord&)>& found, int& stage);

    // Marks every valid record whose attribute stillThere denies. The marks are written once the
    // whole walk has gone through, so that a damaged file is left as it was.
    void markGone(const std::function<bool(const std::string& attributeName)>& stillThere, int& stage);
    // Whether records are marked, now or by an earlier sweep.
    bool compactionDue() const;
    // Removes the marked records through location's .tmp file, replaced over the metadata file in
    // one step; the open file is the compacted one afterwards, or the old one after a failure.
    void compact(const LayerLocation& location, int& stage);

  private:
    sys::BinaryFile& file();
    const sys::BinaryFile& file() const;
    void loadCounts();
    // Appends a record's bytes and counts it in the header count at countOffset, which count mirrors.
    void appendRecord(const std::string& bytes, int64_t countOffset, int16_t& count);

    std::optional<sys::FileLock> m_layerLock;
    std::string m_lockedPath;  // the lock file m_layerLock holds
    std::optional<sys::BinaryFile> m_file;
    OpenState m_openState = OpenState::New;
    int16_t m_compositeCount = 0;
    int16_t m_criterionCount = 0;
    int16_t m_invalidCount = 0;
};

}  // namespace fz

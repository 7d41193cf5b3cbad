// A block of rows shared out in chunks among a few threads and the caller, the first row in row
// order at which a chunk stopped kept with its failure: what the calculations and the combinations
// over blocks of records run on.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/gis/row_workers.h"

namespace fz::gis {

class BlockShares {
  public:
    // The rows claimed at a time: few enough claims, and shares that even out when a thread is
    // slow (on a busy machine, one may wait for its processor).
    static constexpr uint32_t kChunkRows = 1024;

    // chunk(share, first, end) does rows [first, end) of the block; share tells who runs it, each
    // thread its own (0 to threads() - 1) and the caller callerShare(). It must not throw.
    using Chunk = std::function<void(unsigned share, uint32_t first, uint32_t end)>;
    explicit BlockShares(Chunk chunk);
    ~BlockShares();
    BlockShares(const BlockShares&) = delete;
    BlockShares& operator=(const BlockShares&) = delete;

    unsigned threads() const { return m_threads; }
    unsigned callerShare() const { return m_threads; }

    // Shares out count rows: on the threads for a block large enough (they are started for the
    // first such block and compute every block from then on), else done here and now.
    void start(uint32_t count);
    // Does what the threads have not claimed, then waits for them; returns the first row stopped
    // at, or the block's count.
    uint32_t finish();
    // Called by a chunk: the block stops at row with error (none for a stop that is no failure),
    // unless an earlier row stopped it; keep then runs too, under the same lock, to keep what goes
    // with the stop.
    void stopAt(uint32_t row, std::exception_ptr error, const std::function<void()>& keep = {});
    // The failure of the row stopped at, once finish has returned.
    std::exception_ptr error() const { return m_error; }

  private:
    void run(unsigned share);

    const Chunk m_chunk;
    const unsigned m_threads;
    uint32_t m_count = 0;
    std::atomic<uint32_t> m_nextChunk{0};  // the first row of the next chunk to claim
    std::mutex m_stopping;                 // guards m_stop and m_error while the threads run
    uint32_t m_stop = 0;                   // the first row stopped at, or the block's count
    std::exception_ptr m_error;
    std::unique_ptr<RowWorkers> m_workers;
};

}  // namespace fz::gis

// The shares of a block of rows.
#include "platform/gis/block_shares.h"

#include <algorithm>

namespace fz::gis {

BlockShares::BlockShares(Chunk chunk) : m_chunk(std::move(chunk)), m_threads(RowWorkers::wanted()) {}

BlockShares::~BlockShares() = default;

void BlockShares::run(unsigned share) {
    for (;;) {
        const uint32_t first = m_nextChunk.fetch_add(kChunkRows, std::memory_order_relaxed);
        if (first >= m_count)
            return;
        m_chunk(share, first, std::min(first + kChunkRows, m_count));
    }
}

void BlockShares::start(uint32_t count) {
    m_count = count;
    m_stop = count;
    m_error = nullptr;
    m_nextChunk.store(0, std::memory_order_relaxed);
    // A block that pays for them: from then on the threads compute every block, and the caller is
    // free to read and write meanwhile.
    if (count >= RowWorkers::kRowsPerThread && !m_workers)
        m_workers = std::make_unique<RowWorkers>(m_threads);
    if (!m_workers) {
        run(callerShare());
        return;
    }
    m_workers->start([this](unsigned share) { run(share); });
}

uint32_t BlockShares::finish() {
    if (m_workers) {
        run(callerShare());
        m_workers->finish();
    }
    return m_stop;
}

void BlockShares::stopAt(uint32_t row, std::exception_ptr error, const std::function<void()>& keep) {
    const std::lock_guard lock(m_stopping);
    if (row < m_stop) {
        m_stop = row;
        m_error = std::move(error);
        if (keep)
            keep();
    }
}

}  // namespace fz::gis

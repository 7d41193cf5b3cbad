// A desktop-database file of any content through our reader, as the text store reads it: open, the
// table's definition, the highest id, then each column with the ids, as the Jet fuzzer and the
// replay of its inputs run it. A damaged file must end in the engine's error, never in a crash.
#pragma once

#include <string>

namespace fz::test {

// bytes become dir/text.mdb.
void exerciseJetFile(const std::string& dir, const std::string& bytes);

}  // namespace fz::test

// A .dbf of any content beside a shapefile of as many empty shapes, read by our host and by GDAL, as
// the .dbf fuzzer and the replay of its inputs run it. It aborts when a property fails: every value
// that our host reads is the value GDAL reads, and a table our host widens keeps every value GDAL
// read before and shows the new attribute empty in every row.
#pragma once

#include <string>

namespace fz::test {

// dir receives t.dbf, t.shp and t.shx.
void exerciseDbf(const std::string& dir, const std::string& dbfBytes);

}  // namespace fz::test
